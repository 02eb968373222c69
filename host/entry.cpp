// The library's entry routine: at process attach it hands the host the error
// table and then every worksheet function record; at any other reason it does
// nothing. It always returns TRUE, so a refusing host keeps the library loaded
// with nothing registered.
//
// On Windows the C runtime's DLL start-up calls this routine before it runs
// the library's dynamic initialisers; everything used here (the table, the
// records, their texts and the registration order) is constant data of the
// image.
#include "host/catalogue.h"
#include "host/errors.h"
#include "host/mcad.h"

#if !defined(_WIN32)
#define DLL_PROCESS_ATTACH 1
#define TRUE 1
#endif

extern "C" BOOL WINAPI DllEntryPoint(HINSTANCE hDLL, DWORD dwReason, LPVOID /*lpReserved*/) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    if (CreateUserErrorMessageTable(hDLL, host::kErrorCount, host::ErrorMessageTable) != 0) {
      for (std::size_t i = 0; i < host::kCatalogueSize; ++i) {
        CreateUserFunction(hDLL, host::hostRecord(host::kCatalogue[host::registrationIndex(i)]));
      }
    }
  }
  return TRUE;
}
