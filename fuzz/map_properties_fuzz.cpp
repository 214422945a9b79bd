// A level file's own map properties (a `properties` child of the map, wherever it stands among the
// map's children), as the run that opens a room by name reads its "start_GIS" before the room is
// built (LevelBuildLogic::MapProperty). The oracle is libxml2's document tree of the same bytes: for
// a file that it reads without a single complaint and without a document type (whose defaults and
// entities the tree and the forward reader treat apart), and that the game's forward reader reads to
// its end as well (the tree lets zero bytes after the map pass), every name asked for answers the
// value of the first `property` of that name in the map's `properties` children, in file order, or
// nothing.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/formats/xml_reader.h"
#include "fuzz/support/fuzz_support.h"
#include "level/level_build_logic.h"

namespace {

constexpr const char* kRoom = "fuzz_props";

// The name an element is read by: its prefix and local name.
std::string QualifiedName(xmlNodePtr n) {
  std::string name = reinterpret_cast<const char*>(n->name);
  if (n->ns && n->ns->prefix) name = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + name;
  return name;
}

std::string Attr(xmlNodePtr n, const char* name) {
  xmlChar* v = xmlGetNoNsProp(n, reinterpret_cast<const xmlChar*>(name));
  std::string out = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return out;
}

std::vector<xmlNodePtr> ChildElements(xmlNodePtr parent, const char* name) {
  std::vector<xmlNodePtr> out;
  for (xmlNodePtr c = parent ? parent->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE && QualifiedName(c) == name) out.push_back(c);
  return out;
}

std::optional<std::string> TreeAnswer(xmlDocPtr doc, const std::string& property) {
  for (xmlNodePtr props : ChildElements(xmlDocGetRootElement(doc), "properties"))
    for (xmlNodePtr p : ChildElements(props, "property"))
      if (Attr(p, "name") == property) return Attr(p, "value");
  return std::nullopt;
}

void CountComplaint(void* count, xmlErrorPtr) { ++*static_cast<int*>(count); }
void IgnoreGeneric(void*, const char*, ...) {}

// The document tree of a file libxml2 and the forward reader read without any complaint, or null.
xmlDocPtr CleanTree(const std::string& text) {
  try {
    eng::XmlReader reader(text);
    while (reader.Read()) {
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  int complaints = 0;
  xmlSetStructuredErrorFunc(&complaints, &CountComplaint);
  xmlSetGenericErrorFunc(nullptr, &IgnoreGeneric);
  xmlDocPtr doc =
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  xmlSetGenericErrorFunc(nullptr, nullptr);
  if (doc && (complaints > 0 || doc->intSubset || doc->extSubset)) {
    xmlFreeDoc(doc);
    doc = nullptr;
  }
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    qmfuzz::FreshEngine();
    return true;
  }();
  (void)ready;
  if (size > 256 * 1024) return 0;
  const std::string text(qmfuzz::Text(data, size));
  std::ofstream(std::filesystem::path(qmfuzz::ScratchDataDir()) / "Levels" / (std::string(kRoom) + ".xml"),
                std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));

  xmlDocPtr doc = CleanTree(text);
  // The names asked for: the script a room plays first, and the first property names the file's map
  // and layer properties use (a layer's are not the map's).
  std::vector<std::string> names{"start_GIS"};
  const auto ask = [&names](xmlNodePtr holder) {
    for (xmlNodePtr props : ChildElements(holder, "properties"))
      for (xmlNodePtr p : ChildElements(props, "property")) {
        const std::string name = Attr(p, "name");
        if (!name.empty() && names.size() < 16 && std::find(names.begin(), names.end(), name) == names.end())
          names.push_back(name);
      }
  };
  if (xmlNodePtr root = doc ? xmlDocGetRootElement(doc) : nullptr) {
    ask(root);
    for (xmlNodePtr c = root->children; c; c = c->next)
      if (c->type == XML_ELEMENT_NODE) ask(c);
  }
  for (const std::string& name : names) {
    const std::optional<std::string> read = LevelBuildLogic::MapProperty(kRoom, name);
    if (!doc) continue;
    const std::optional<std::string> want = TreeAnswer(doc, name);
    if (read != want) {
      std::fprintf(stderr, "MapProperty(\"%s\") answers %s, the document tree %s\n", name.c_str(),
                   read ? ("'" + read->substr(0, 200) + "'").c_str() : "nothing",
                   want ? ("'" + want->substr(0, 200) + "'").c_str() : "nothing");
      std::abort();
    }
  }
  if (doc) xmlFreeDoc(doc);
  return 0;
}
