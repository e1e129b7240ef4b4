#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "platform/cloud/CloudStore.h"
#include "platform/cloud/NetrcCredentials.h"

// The cloud copy as a file in a folder of a WebDAV server ("https://dav.example.org/parkloop/").
// A write is a PUT that names the copy it replaces (If-Match on its ETag; If-None-Match when there
// was none), so a copy another machine wrote meanwhile is never overwritten: the server answers 412
// and both copies stay. The copy being replaced is first copied to "<file>.bak" on the server. A
// missing folder is made (MKCOL). Only HTTPS, except on the loopback address. The user and
// password come from ~/.netrc or else the desktop's secret service, never from the game's files,
// and are never logged.
class WebDavCloudStore final : public ICloudStore {
public:
    static constexpr const char* kFileName = "parkloop-cloud.json";
    static constexpr double kTimeoutSeconds = 20.0;
    static constexpr int kLoadAttempts = 3;

    // The folder's address with its host (for the credentials); none, with the reason, when the
    // address is not one this store speaks to.
    struct Address {
        std::string folder;  // ends with "/"
        std::string host;
    };
    static std::optional<Address> ParseUrl(const std::string& url, std::string& why);
    // The getetag property of a PROPFIND answer (the servers' GET need not carry an ETag).
    static std::string TagInPropfind(const std::string& xml);

    // `url` must pass ParseUrl. The credentials are looked up in `netrc` (the user's by default).
    explicit WebDavCloudStore(const std::string& url,
                              std::filesystem::path netrc = NetrcCredentials::DefaultPath(),
                              engine::HttpClientSettings settings = {});

    std::string Describe() const override;
    CloudCopy Load() override;
    CloudSaveResult Save(const std::string& text, const std::string& expectedTag) override;

private:
    engine::HttpResponse Exchange(engine::HttpRequest request);
    engine::HttpRequest Request(const std::string& method, const std::string& url) const;
    std::string FileUrl() const { return address_.folder + kFileName; }
    // The stored copy's tag; none with the problem (`missing` when there is no copy).
    std::optional<std::string> CurrentTag(std::string& problem, bool& missing);
    // Why an answer is not the one hoped for, for the log.
    static std::string Problem(const engine::HttpResponse& response);

    Address address_;
    std::optional<CloudCredentials> credentials_;
    std::string credentialProblem_;
    std::unique_ptr<engine::HttpClient> client_;
};
