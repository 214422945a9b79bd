#pragma once
// EndCreditsLogic: the end credits, slide by slide from the end-credits sheet. Here its set-up loads
// the sheet and goes back to the first slide; showing the slides joins with the menus.
#include <vector>

#include "core/csv_reader.h"
#include "engine/core/object.h"

class EndCreditsLogic : public eng::Component {
 public:
  static constexpr const char* kSheet = "Data/Quillmere 2 - Spread Sheets - End Credits File";

  std::vector<CSVRow> slides;  // the sheet's rows ("left", "mid", "right")
  int slide = 0;               // the slide shown

  // Loads the end-credits sheet and resets the credits to their first slide.
  void Initialize() {
    slides = CSVReader::Read(kSheet);
    slide = 0;
  }
};
