/*
 * Parses a text with libcurl's URL API and copies the parts out, so callers judge the same reading
 * of the address that a transfer would use.
 */
#include "port/manager/web_address.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>

std::optional<WebAddress> ParseAddress(const std::string& text) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  // The flag lets schemes curl cannot transfer parse too; callers refuse them through IsWeb.
  if (!u || curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  const auto part = [&u](CURLUPart which, std::string& out) {
    char* got = nullptr;
    if (curl_url_get(u.get(), which, &got, 0) != CURLUE_OK || !got) return false;
    // Copied before curl_free, because curl allocated the string and the caller must release it.
    out = got;
    curl_free(got);
    return true;
  };
  WebAddress a;
  if (!part(CURLUPART_SCHEME, a.scheme) || !part(CURLUPART_HOST, a.host) || !part(CURLUPART_URL, a.url))
    return std::nullopt;
  for (char& c : a.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string unused;
  a.user_part = part(CURLUPART_USER, unused) || part(CURLUPART_PASSWORD, unused);
  a.query_or_fragment = part(CURLUPART_QUERY, unused) || part(CURLUPART_FRAGMENT, unused);
  return a;
}
