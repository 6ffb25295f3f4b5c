#include "core/runtime_error.h"

#include <exception>
#include <ios>
#include <new>
#include <system_error>

namespace core {

int CurrentRuntimeErrorCode() {
  try {
    throw;
  } catch (const RuntimeError& error) {
    return error.code();
  } catch (const std::bad_alloc&) {
    return kErrorHeapOverflow;
  } catch (const std::ios_base::failure&) {
    return kErrorDiskWrite;
  } catch (const std::system_error&) {
    return kErrorDiskWrite;
  } catch (...) {
    return 217;
  }
}

}  // namespace core
