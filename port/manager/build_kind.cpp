// Which build this executable is. The one source compiled twice: once as it stands, linked into the
// game and the test programs, and once with QM_DEV_BUILD, linked into their developer copies
// (quillmere_dev and the test programs' _dev copies). Nothing else reads QM_DEV_BUILD.
#include "port/manager/test_mgr.h"

bool TestMgr::DeveloperBuild() {
#if defined(QM_DEV_BUILD) && QM_DEV_BUILD
  return true;
#else
  return false;
#endif
}
