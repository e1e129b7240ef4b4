#pragma once
#include <optional>
#include <string>

#include "platform/cloud/NetrcCredentials.h"

// The desktop's secret service (GNOME Keyring, KeePassXC and others) through libsecret: the first
// item whose "server" attribute is the host, with its "user" attribute and its secret as the
// password. The network passwords a file manager keeps for a WebDAV mount have that form; one can
// be stored with
//   secret-tool store --label="parkloop cloud" server HOST user USER
// Builds without libsecret find nothing.
class SecretServiceCredentials {
public:
    static bool Built();
    // None when the service has no such item or cannot be reached (`problem` then says why).
    static std::optional<CloudCredentials> Find(const std::string& host, std::string& problem);
};
