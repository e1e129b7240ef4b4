/*
 * Keeps the cloud copy on a WebDAV server, using ETags to notice writes by other machines. The
 * constructor settles the address and the credentials once; Load and Save then build their
 * requests with Request and send them through Exchange, which turns the asynchronous client into a
 * blocking call. Load returns a text with the tag it belongs to, and the caller hands that tag
 * back to Save as the condition for replacing the copy. A refused netrc file stops both before
 * they send a request.
 */
#include "platform/cloud/WebDavCloudStore.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <regex>
#include <utility>

#include "engine/core/Log.h"
#include "platform/cloud/SecretServiceCredentials.h"

namespace {

std::string Lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

}  // namespace

std::optional<WebDavCloudStore::Address> WebDavCloudStore::ParseUrl(const std::string& url,
                                                                    std::string& why) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        why = "the address must begin with https://";
        return std::nullopt;
    }
    const std::string scheme = Lower(url.substr(0, schemeEnd));
    const std::string rest = url.substr(schemeEnd + 3);
    // Just the part before the first slash is searched for "@", so a folder name may contain one.
    const std::string authority = rest.substr(0, rest.find('/'));
    if (authority.find('@') != std::string::npos) {
        why = "the address must not hold a user or password (put them in ~/.netrc)";
        return std::nullopt;
    }
    // The file name is appended to this address later; after a "?" or "#" it would become part of
    // the query or fragment instead of the path.
    if (url.find_first_of("?#") != std::string::npos || url.find_first_of(" \t\r\n") != std::string::npos) {
        why = "the address must be a plain folder address";
        return std::nullopt;
    }
    // Strips the port: "Dav.Example.org:8443" gives "dav.example.org" and "[::1]:8080" gives
    // "[::1]", whose colons belong to the address. Without a closing bracket, find returns npos,
    // npos + 1 wraps to 0 and the host ends up empty, which is refused below.
    std::string host = Lower(authority);
    if (host.empty() || host.front() != '[')
        host = host.substr(0, host.find(':'));
    else
        host = host.substr(0, host.find(']') + 1);
    if (host.empty()) {
        why = "the address has no host";
        return std::nullopt;
    }
    if (scheme != "https" && !(scheme == "http" && IsLoopback(host))) {
        why = "only https:// addresses are used (plain http:// only on the loopback address)";
        return std::nullopt;
    }
    // The folder keeps the spelling and port of the given address; the lowercased host without a
    // port serves the credential lookup.
    Address address{url, host};
    if (address.folder.back() != '/')
        address.folder += '/';
    return address;
}

WebDavCloudStore::WebDavCloudStore(const std::string& url, std::filesystem::path netrc,
                                   engine::HttpClientSettings settings)
    : client_(std::make_unique<engine::HttpClient>(std::move(settings))) {
    std::string why;
    if (auto address = ParseUrl(url, why))
        address_ = std::move(*address);
    else
        address_.folder = url;
    credentials_ = NetrcCredentials::Find(netrc, address_.host, credentialProblem_);
    // A netrc file that was refused is a problem to fix, not a reason to look elsewhere.
    if (!credentials_ && credentialProblem_.empty()) {
        // A separate variable, because text in credentialProblem_ would make Load and Save give
        // up. Trouble with the secret service is logged and the store carries on without
        // credentials.
        std::string problem;
        credentials_ = SecretServiceCredentials::Find(address_.host, problem);
        if (!credentials_ && !problem.empty())
            engine::Log::Warning("cloud save: " + problem);
    }
}

std::string WebDavCloudStore::Describe() const {
    return "the WebDAV folder " + address_.folder + (credentials_ ? " as " + credentials_->user : "");
}

engine::HttpRequest WebDavCloudStore::Request(const std::string& method, const std::string& url) const {
    engine::HttpRequest request;
    request.method = method;
    request.url = url;
    request.timeoutSeconds = kTimeoutSeconds;
    request.noCache = true;
    // Without credentials the request goes out with no user, which suits a server that asks for
    // none.
    if (credentials_) {
        request.username = credentials_->user;
        request.password = credentials_->password;
    }
    return request;
}

// Sends a request and blocks until its answer arrives. The callback refers to the local promise,
// which stays alive because get waits for the value; a callback that had to run on the waiting
// thread would never arrive.
engine::HttpResponse WebDavCloudStore::Exchange(engine::HttpRequest request) {
    std::promise<engine::HttpResponse> answer;
    std::future<engine::HttpResponse> result = answer.get_future();
    client_->Send(std::move(request),
                  [&answer](engine::HttpResponse response) { answer.set_value(std::move(response)); });
    return result.get();
}

std::string WebDavCloudStore::Problem(const engine::HttpResponse& response) {
    if (!response.completed())
        return response.errorMessage.empty() ? "no answer" : response.errorMessage;
    if (response.status == 401 || response.status == 403)
        return "the server refused the user (status " + std::to_string(response.status) + ")";
    return "the server answered " + std::to_string(response.status);
}

// Asks for the getetag property alone, with Depth 0 so that the answer covers the file itself. A
// 207 answer without that property gives an empty tag, which differs from no result: no result
// means the request failed or the file is missing. On a 404 the problem text is set too, and Load
// clears it.
std::optional<std::string> WebDavCloudStore::CurrentTag(std::string& problem, bool& missing) {
    engine::HttpRequest request = Request("PROPFIND", FileUrl());
    request.headers = {{"Depth", "0"}, {"Content-Type", "application/xml"}};
    request.body =
        R"(<?xml version="1.0" encoding="utf-8"?><D:propfind xmlns:D="DAV:"><D:prop><D:getetag/></D:prop></D:propfind>)";
    const engine::HttpResponse response = Exchange(std::move(request));
    missing = response.completed() && response.status == 404;
    if (!response.completed() || response.status != 207) {
        problem = Problem(response);
        return std::nullopt;
    }
    return TagInPropfind(response.body);
}

// The getetag property of a PROPFIND answer, whatever prefix the server gives the DAV names.
std::string WebDavCloudStore::TagInPropfind(const std::string& xml) {
    // Matches "<D:getetag>" as well as "<getetag>", and group 2 is the text between the tags. A
    // self-closing element does not match and gives an empty tag.
    static const std::regex kTag(R"(<([A-Za-z0-9_]+:)?getetag>([^<]*)</)");
    std::smatch match;
    if (!std::regex_search(xml, match, kTag))
        return {};
    std::string tag = match[2].str();
    // Turns "&quot;5f&quot;" into "5f" with its quotes, the form that If-Match needs. "&amp;"
    // comes last: decoded first, "&amp;lt;" would become "&lt;" and then "<".
    for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&quot;", "\""},
                                            {"&apos;", "'"},
                                            {"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&amp;", "&"}})
        for (size_t at; (at = tag.find(entity)) != std::string::npos;)
            tag.replace(at, entity.size(), character);
    return tag;
}

// The tag is read before and after the text: a copy replaced in between is read again.
CloudCopy WebDavCloudStore::Load() {
    CloudCopy copy;
    if (!credentialProblem_.empty()) {
        copy.error = credentialProblem_;
        return copy;
    }
    // One attempt takes three requests (tag, text, tag), so a copy that keeps changing costs nine
    // before Load gives up.
    for (int attempt = 0; attempt < kLoadAttempts; ++attempt) {
        bool missing = false;
        const std::optional<std::string> before = CurrentTag(copy.error, missing);
        if (missing) {
            copy.status = CloudCopy::Status::Missing;
            copy.error.clear();
            return copy;
        }
        // CurrentTag has already put the reason in copy.error.
        if (!before)
            return copy;
        const engine::HttpResponse response = Exchange(Request("GET", FileUrl()));
        if (!response.completed() || response.status != 200) {
            copy.error = Problem(response);
            return copy;
        }
        const std::optional<std::string> after = CurrentTag(copy.error, missing);
        // Equal tags show that the text belongs to the tag returned with it. With "a1" before and
        // "b2" after, the text is dropped and the next attempt starts afresh.
        if (after && *after == *before) {
            copy.status = CloudCopy::Status::Found;
            copy.text = response.body;
            copy.tag = *before;
            copy.error.clear();
            return copy;
        }
    }
    copy.error = "the copy at " + FileUrl() + " keeps changing";
    return copy;
}

// An empty expectedTag means the caller expects no copy on the server; there is then nothing to
// back up, and the PUT may only create the file. Otherwise the PUT may only replace the copy with
// that tag.
CloudSaveResult WebDavCloudStore::Save(const std::string& text, const std::string& expectedTag) {
    CloudSaveResult result;
    if (!credentialProblem_.empty()) {
        result.error = credentialProblem_;
        return result;
    }
    if (!expectedTag.empty()) {
        engine::HttpRequest keep = Request("COPY", FileUrl());
        keep.headers = {{"Destination", FileUrl() + ".bak"}, {"Overwrite", "T"}, {"If-Match", expectedTag}};
        // The answer is ignored, so a server that cannot make the backup still gets the new copy.
        Exchange(std::move(keep));  // a copy that changed meanwhile fails here and below alike
    }
    // A lambda because the same conditional request may be sent twice, the second time after the
    // folder has been made.
    auto put = [&] {
        engine::HttpRequest request = Request("PUT", FileUrl());
        request.body = text;
        request.headers = {{"Content-Type", "application/json"}};
        if (expectedTag.empty())
            request.headers.push_back({"If-None-Match", "*"});
        else
            request.headers.push_back({"If-Match", expectedTag});
        return Exchange(std::move(request));
    };
    engine::HttpResponse response = put();
    if (response.completed() && response.status == 409) {  // the folder is missing
        const engine::HttpResponse made = Exchange(Request("MKCOL", address_.folder));
        // 201 means the folder was made, 405 that something already exists there, for instance
        // because another machine made it in the meantime. MKCOL makes a single level, so a
        // missing parent folder ends in the error.
        if (!made.completed() || (made.status != 201 && made.status != 405)) {
            result.error = "cannot make the folder: " + Problem(made);
            return result;
        }
        response = put();
    }
    // 412 means the condition failed: the tag no longer matches or, when no copy was expected, one
    // exists by now.
    if (response.completed() && response.status == 412) {
        result.status = CloudSaveResult::Status::Conflict;
        result.error = "the copy at " + FileUrl() + " changed since it was read";
        return result;
    }
    if (!response.completed() ||
        (response.status != 200 && response.status != 201 && response.status != 204)) {
        result.error = Problem(response);
        return result;
    }
    result.status = CloudSaveResult::Status::Saved;
    result.tag = response.Header("ETag").value_or("");
    // The text is already stored at this point, so a failed lookup leaves the tag empty but the
    // status stays Saved, and the problem is dropped.
    if (result.tag.empty()) {  // not every server names the new copy in its answer
        bool missing = false;
        std::string problem;
        result.tag = CurrentTag(problem, missing).value_or("");
    }
    return result;
}
