#pragma once
// Web addresses as libcurl's URL parser reads them: the one reader behind the links the game opens
// in the browser (Mgr7151::OpenUrl) and the addresses the server client sends to (NetMgr).
#include <optional>
#include <string>

struct WebAddress {
  std::string scheme;      // in lower case
  std::string host;        // as curl connects to it: an IPv6 address in brackets, a percent-encoding decoded
  std::string url;         // the address as the same parser writes it back, which is what a transfer is given
  bool user_part = false;  // a user name or a password stands before the host
  bool query_or_fragment = false;
  // http or https with a host.
  bool IsWeb() const { return (scheme == "http" || scheme == "https") && !host.empty(); }
};

// The text as an address with a scheme and a host, or nullopt for a text that is none (a zero byte
// included: curl would read only what stands before it).
std::optional<WebAddress> ParseAddress(const std::string& text);
