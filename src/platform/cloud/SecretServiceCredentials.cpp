/*
 * Asks the desktop's secret service for a host's user and password through libsecret's blocking
 * calls. Find searches by the "server" attribute and takes the first item that has both a user and
 * a secret in text form, copying them out before the library's objects are released. Without
 * PARKLOOP_HAVE_LIBSECRET the same two methods are built as stubs, so callers need no conditional
 * code.
 */
#include "platform/cloud/SecretServiceCredentials.h"

#ifdef PARKLOOP_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

#ifdef PARKLOOP_HAVE_LIBSECRET

namespace {

// Matches items of every schema that carry these attributes.
const SecretSchema* NetworkLogin() {
    // The entry with a null name ends the attribute list.
    static const SecretSchema schema = {"org.parkloop.CloudLogin",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
                                        {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

std::string TakeMessage(GError* error) {
    // The text is copied first because g_clear_error frees the error that owns it.
    std::string message = error != nullptr && error->message != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return message;
}

}  // namespace

bool SecretServiceCredentials::Built() {
    return true;
}

std::optional<CloudCredentials> SecretServiceCredentials::Find(const std::string& host,
                                                               std::string& problem) {
    GError* error = nullptr;
    // The search may unlock a locked collection, which can prompt the user, and it loads the
    // secrets along with the items. It blocks, and with a null cancellable it cannot be cancelled.
    // The last nullptr ends the attribute pairs.
    GList* items = secret_password_search_sync(
        NetworkLogin(), static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS),
        nullptr, &error, "server", host.c_str(), nullptr);
    if (error != nullptr) {
        problem = "the secret service: " + TakeMessage(error);
        return std::nullopt;
    }
    std::optional<CloudCredentials> found;
    for (GList* at = items; at != nullptr && !found; at = at->next) {
        auto* item = static_cast<SecretRetrievable*>(at->data);
        GHashTable* attributes = secret_retrievable_get_attributes(item);
        const auto* user = static_cast<const char*>(g_hash_table_lookup(attributes, "user"));
        SecretValue* value = secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
        if (error != nullptr)
            problem = "the secret service: " + TakeMessage(error);
        const char* password = value != nullptr ? secret_value_get_text(value) : nullptr;
        // CloudCredentials holds its own strings, so the copy must be made before the value and
        // the attribute table, which own these pointers, are released below.
        if (user != nullptr && *user != '\0' && password != nullptr)
            found = CloudCredentials{user, password};
        if (value != nullptr)
            secret_value_unref(value);
        g_hash_table_unref(attributes);
    }
    // Frees the list and drops the reference held on each item, including those after the one that
    // matched.
    g_list_free_full(items, g_object_unref);
    return found;
}

#else

bool SecretServiceCredentials::Built() {
    return false;
}

// The problem text stays untouched, so a build without the library looks like a search that found
// nothing.
std::optional<CloudCredentials> SecretServiceCredentials::Find(const std::string&, std::string&) {
    return std::nullopt;
}

#endif
