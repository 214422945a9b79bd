#pragma once
// The developer switches live with the port manager (port/manager/), which every layer may use.
#include "port/manager/test_mgr.h"
