#include <gtest/gtest.h>

#include <string>

#include "platform/cloud/SecretServiceCredentials.h"
#include "platform/cloud/WebDavCloudStore.h"
#include "support/WebDavServer.h"

#ifdef PARKLOOP_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace cloudtest {
namespace {

#ifdef PARKLOOP_HAVE_LIBSECRET

const SecretSchema* TestLogin() {
    static const SecretSchema schema = {"org.parkloop.TestLogin",
                                        SECRET_SCHEMA_NONE,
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

// A login in the session's secret service (GNOME Keyring under dbus-run-session, say) for the
// test's while; none when no service answers.
class StoredLogin {
public:
    StoredLogin(const std::string& server, const std::string& user, const std::string& password)
        : server_(server), user_(user) {
        GError* error = nullptr;
        stored_ = secret_password_store_sync(TestLogin(), SECRET_COLLECTION_SESSION, "parkloop test",
                                             password.c_str(), nullptr, &error, "server", server.c_str(),
                                             "user", user.c_str(), nullptr);
        if (error != nullptr) {
            why_ = error->message;
            g_clear_error(&error);
        }
    }
    ~StoredLogin() {
        if (stored_)
            secret_password_clear_sync(TestLogin(), nullptr, nullptr, "server", server_.c_str(), "user",
                                       user_.c_str(), nullptr);
    }
    bool stored() const { return stored_; }
    const std::string& why() const { return why_; }

private:
    std::string server_, user_, why_;
    bool stored_ = false;
};

TEST(SecretServiceTest, TheLoginOfTheHostComesFromTheService) {
    StoredLogin login("parkloop-test.invalid", "tester", "from-the-keyring");
    if (!login.stored())
        GTEST_SKIP() << "no secret service in this session: " << login.why();
    std::string problem;
    const auto found = SecretServiceCredentials::Find("parkloop-test.invalid", problem);
    ASSERT_TRUE(found) << problem;
    EXPECT_EQ(found->user, "tester");
    EXPECT_EQ(found->password, "from-the-keyring");
    EXPECT_FALSE(SecretServiceCredentials::Find("elsewhere.invalid", problem));
}

// Without a netrc entry the WebDAV store logs in with the service's login.
TEST(SecretServiceTest, TheWebDavStoreLogsInWithTheServicesLogin) {
    testsupport::WebDavServer server;
    if (!server.available())
        GTEST_SKIP() << "no WebDAV server for this test: " << server.why();
    StoredLogin login("127.0.0.1", testsupport::WebDavServer::kUser, testsupport::WebDavServer::kPassword);
    if (!login.stored())
        GTEST_SKIP() << "no secret service in this session: " << login.why();
    WebDavCloudStore store(server.Url("parkloop"), server.root() / "no-netrc");
    const CloudCopy copy = store.Load();
    EXPECT_EQ(copy.status, CloudCopy::Status::Missing) << copy.error;
}

#else

TEST(SecretServiceTest, ABuildWithoutLibsecretFindsNothing) {
    std::string problem;
    EXPECT_FALSE(SecretServiceCredentials::Built());
    EXPECT_FALSE(SecretServiceCredentials::Find("dav.example.org", problem));
}

#endif

}  // namespace
}  // namespace cloudtest
