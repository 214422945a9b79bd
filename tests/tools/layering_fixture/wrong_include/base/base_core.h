#pragma once
// A header of base that includes only its own library.
#include <string>
