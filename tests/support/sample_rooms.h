#pragma once
// The rooms of the data folder (its Levels/*.xml), for tests run once a room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qmtest {

// The rooms' names (the level files' names without ".xml"), sorted.
std::vector<std::string> SampleRooms();

// A room as a test's name: every character but letters and digits becomes '_'.
std::string RoomTestName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace qmtest
