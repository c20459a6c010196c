#pragma once
// A message written with the SOAP writer and read back as its own class.
#include <memory>

#include "platform/soap/SoapReader.h"
#include "platform/soap/SoapWriter.h"

namespace duvka::services::partners::test {

// Null when the document does not read back as a T.
template <typename T>
std::unique_ptr<T> ReadBack(const T& message) {
  std::unique_ptr<soap::TRemotable> read = soap::ReadMessage(soap::WriteMessage(message), T::StaticClassInfo());
  T* typed = dynamic_cast<T*>(read.get());
  if (typed) read.release();
  return std::unique_ptr<T>(typed);
}

}  // namespace duvka::services::partners::test
