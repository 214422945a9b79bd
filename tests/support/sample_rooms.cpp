/*
 * Turns the data folder's level files into a sorted list of room names, and a room name into a
 * valid test name.
 */
#include "tests/support/sample_rooms.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tests/support/engine_fixture.h"

namespace qmtest {

std::vector<std::string> SampleRooms() {
  namespace fs = std::filesystem;
  std::vector<std::string> rooms;
  for (const auto& f : fs::directory_iterator(fs::path(DataDir()) / "Levels"))
    if (f.path().extension() == ".xml") rooms.push_back(f.path().stem().string());
  // Directory iteration has no fixed order; sorting keeps the test order stable.
  std::sort(rooms.begin(), rooms.end());
  return rooms;
}

std::string RoomTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace qmtest
