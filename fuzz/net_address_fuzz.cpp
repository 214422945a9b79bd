// The address checks of outside links and server addresses: the link a button or a text opens in the
// browser (Mgr7151::OpenUrl), the download address rule (NetMgr::RefusedAddress) and the login's
// base address of the settings (NetMgr::BaseAddress), with their loopback rule for plain http.
// The oracle is libcurl's own parse of the same text, as a transfer is then given it: a link is
// opened exactly when it is printable ASCII that curl reads as an http or https address with a host
// and no user part; whatever a server check takes, curl reads as an http or https address with a
// host; plain http only to a loopback
// host as this file reads curl's host; the address a transfer is handed reads back to the same
// scheme and host; a request path put after a base address keeps its host.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "fuzz/support/fuzz_support.h"
#include "port/manager/mgr7151.h"
#include "publisher/net_mgr.h"
#include "publisher/publisher_settings.h"
#include "publisher/user_data.h"

namespace {

struct Read {
  std::string scheme, host, url;
  bool user = false;  // a user name or a password
  bool query_or_fragment = false;
};

// The text as curl's URL parser reads it (the flags a transfer parses its address with). A text
// with a zero byte is none: curl would be handed only what stands before it.
std::optional<Read> CurlRead(const std::string& text) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  auto part = [&u](CURLUPart which, std::string& out) {
    char* got = nullptr;
    if (curl_url_get(u.get(), which, &got, 0) != CURLUE_OK || !got) return false;
    out = got;
    curl_free(got);
    return true;
  };
  Read r;
  if (!part(CURLUPART_SCHEME, r.scheme) || !part(CURLUPART_HOST, r.host) || !part(CURLUPART_URL, r.url))
    return std::nullopt;
  for (char& c : r.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string unused;
  r.user = part(CURLUPART_USER, unused) || part(CURLUPART_PASSWORD, unused);
  r.query_or_fragment = part(CURLUPART_QUERY, unused) || part(CURLUPART_FRAGMENT, unused);
  return r;
}

bool Web(const Read& r) { return (r.scheme == "http" || r.scheme == "https") && !r.host.empty(); }

// A loopback host as curl writes it back: "localhost" in any case, four decimal parts from 0 to 255
// with 127 first and no leading zero (curl keeps "127.09.0.1" as a name, which the resolver may send
// anywhere), or a bracketed IPv6 loopback address.
bool Loopback(const std::string& host) {
  std::string lower;
  for (char c : host) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "localhost") return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    in6_addr v6{};
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
  }
  int parts[4], n = 0;
  size_t at = 0;
  while (n < 4) {
    size_t digits = 0;
    int v = 0;
    while (at < host.size() && std::isdigit(static_cast<unsigned char>(host[at])) && digits < 4) {
      v = v * 10 + (host[at++] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 3 || v > 255 || (digits > 1 && host[at - digits] == '0')) return false;
    parts[n++] = v;
    if (n < 4) {
      if (at >= host.size() || host[at] != '.') return false;
      ++at;
    }
  }
  return at == host.size() && parts[0] == 127;
}

[[noreturn]] void Fault(const char* check, const std::string& text, const std::string& what) {
  std::fprintf(stderr, "%s: %s (the text: '%.200s')\n", check, what.c_str(), text.c_str());
  std::abort();
}

// What a transfer is handed reads back as it was checked.
void SameWhenReread(const char* check, const std::string& text, const std::string& given, const Read& seen) {
  const std::optional<Read> again = CurlRead(given);
  if (!again) Fault(check, text, "the address it hands on cannot be read: " + given);
  if (again->scheme != seen.scheme || again->host != seen.host || again->url != given)
    Fault(check, text, "the address it hands on reads as another: " + again->url);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NetMgr* const net = [] {
    qmfuzz::FreshEngine();
    return eng::engine().CreateObject("NetMgrObj")->AddComponent<NetMgr>();
  }();
  if (size > 4096) return 0;
  const std::string text(qmfuzz::Text(data, size));
  const std::optional<Read> read = CurlRead(text);

  // A link is opened in the browser, as written, exactly when it is printable ASCII and curl reads
  // it as an http or https address with a host and no user part.
  std::vector<std::string>& opened = eng::engine().screen().openUrlRequests;
  opened.clear();
  qmfuzz::Guarded([&] { Mgr7151::OpenUrl(text); });
  bool printable = true;
  for (char c : text)
    printable = printable && static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) <= 0x7e;
  const bool should_open = printable && read && Web(*read) && !read->user;
  if (!opened.empty()) {
    if (opened.size() != 1 || opened.front() != text) Fault("OpenUrl", text, "it opened another text");
    if (!should_open)
      Fault("OpenUrl", text, "it opened what is no printable web address without a user part");
  } else if (should_open) {
    Fault("OpenUrl", text, "it refused a printable web address without a user part: " + read->url);
  }

  // Downloads: https, or plain http to a loopback host; the transfer gets the parser's own writing.
  std::string checked;
  const std::string refused = NetMgr::RefusedAddress(text, &checked);
  const bool should_take = read && Web(*read) && (read->scheme == "https" || Loopback(read->host));
  if (refused.empty() != should_take)
    Fault("RefusedAddress", text, refused.empty() ? "taken against the rule" : "refused: " + refused);
  if (refused.empty()) {
    if (checked != read->url) Fault("RefusedAddress", text, "it hands on another address: " + checked);
    SameWhenReread("RefusedAddress", text, checked, *read);
  }

  // The login's base address: the same rule, no query or fragment of its own, and the request's
  // path put after it stays on the same host.
  PublisherSettings::Get().base_ww = text;
  ConstMgr::_PackFor = PackFor::Ww;
  std::string error;
  const std::string base = net->BaseAddress(error);
  if (base.empty() == error.empty()) Fault("BaseAddress", text, "an address and an error, or neither: " + error);
  if (!base.empty()) {
#ifndef QM_DEV_BUILD
    const bool plain_ok = read && Loopback(read->host);
#else
    const bool plain_ok = true;
#endif
    if (!read || !Web(*read) || read->query_or_fragment || (read->scheme == "http" && !plain_ok))
      Fault("BaseAddress", text, "taken against the rule: " + base);
    const std::optional<Read> request = CurlRead(base + "/open/login/auth?gid=1");
    if (!request || request->scheme != read->scheme || request->host != read->host)
      Fault("BaseAddress", text, "a request path after it reads as another host: " + base);
  }
  return 0;
}
