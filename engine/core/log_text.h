#pragma once
// How the log file and the terminal write a log message.
#include <string>
#include <string_view>

namespace eng {

// The message without the colour, size and style tags the game marks some lines with for an
// on-screen reader (<color=...>, <#rrggbb>, <size=...>, <b>, <i>, <link=...> and their closing
// tags; names in any case). Other text in angle brackets stays. The log's listeners and its recent
// entries keep the message as it was written.
std::string PlainLogText(std::string_view msg);

}  // namespace eng
