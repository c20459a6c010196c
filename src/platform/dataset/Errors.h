#pragma once
// The platform's exception types for datasets and conversions, and the silent
// abort: an EAbort ends the operation under way and is shown to no one
// (see EventDispatch.h).
#include <stdexcept>
#include <string>

namespace duvka::dataset {

class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A save refused because another user changed or deleted the record since it
// was read: nothing of it was written.
class ERecordChanged : public EDatabaseError {
 public:
  ERecordChanged() : EDatabaseError("Registro alterado por outro usuário") {}

 protected:
  explicit ERecordChanged(const std::string& message) : EDatabaseError(message) {}
};

// The record another user deleted since it was read: nothing was written.
class ERecordDeleted : public ERecordChanged {
 public:
  ERecordDeleted() : ERecordChanged("Registro excluído por outro usuário") {}
};

// What the program asked of a dataset and its state does not allow (a closed
// dataset read, a field written outside editing, an index or a name that is
// not there): a fault of the order of the program's steps, never of what the
// user typed; the error dialog says so in a sentence, and the raw text stays
// as the technical detail.
class EDataSetState : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EAbort : public std::runtime_error {
 public:
  EAbort() : std::runtime_error("Operation aborted") {}
};

// Raises the silent abort.
[[noreturn]] void Abort();

}  // namespace duvka::dataset
