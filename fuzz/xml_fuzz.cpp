// The forward-only XML reader under every level file: node by node, with the attribute, content
// and skip calls the level builder makes.
#include <cstddef>

#include "engine/formats/xml_reader.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qmfuzz::Guarded([&] {
    eng::XmlReader reader(std::span<const uint8_t>(data, size));
    size_t n = 0;
    bool more = reader.Read();
    while (more) {
      (void)reader.NodeType();
      (void)reader.Name();
      (void)reader.Depth();
      (void)reader.LineNumber();
      (void)reader.Value();
      if (reader.IsElement()) {
        (void)reader.HasAttributes();
        (void)reader.IsEmptyElement();
        (void)reader.GetAttribute("name");
        (void)reader.Attribute("value");
        // Every third element is read as text and every fifth skipped, as the builder does with
        // <data> and with groups it does not read.
        if (n % 3 == 2) {
          (void)reader.ReadElementContentAsString();
          more = !reader.Eof();
          ++n;
          continue;
        }
        if (n % 5 == 4) {
          more = reader.Skip();
          ++n;
          continue;
        }
      }
      ++n;
      more = reader.Read();
    }
  });
  return 0;
}
