#pragma once
// The provider operations that a remote data module offers over SOAP: apply
// a delta, fetch records, pass data, list providers, fetch parameters, fetch
// a row and execute a command. Values travel as self-describing variants; an
// in-out variant is passed by reference and an out count is written back.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/soap/TRemotable.h"
#include "platform/soap/Variant.h"

namespace duvka::services {

// The parameter names of the provider operations, in order, for the
// descriptions of the ports that carry them.
namespace app_server_params {
inline constexpr std::string_view kApplyUpdates[] = {"ProviderName", "Delta", "MaxErrors", "OwnerData", "ErrorCount"};
inline constexpr std::string_view kGetRecords[] = {"ProviderName", "Count",     "Options", "CommandText",
                                                   "Params",       "OwnerData", "RecsOut"};
inline constexpr std::string_view kDataRequest[] = {"ProviderName", "Data"};
inline constexpr std::string_view kGetParams[] = {"ProviderName", "OwnerData"};
inline constexpr std::string_view kRowRequest[] = {"ProviderName", "Row", "RequestType", "OwnerData"};
inline constexpr std::string_view kExecute[] = {"ProviderName", "CommandText", "Params", "OwnerData"};
}  // namespace app_server_params

class IAppServer : public soap::IInvokable {
 public:
  virtual soap::Variant AS_ApplyUpdates(const std::string& ProviderName, const soap::Variant& Delta,
                                        std::int32_t MaxErrors, soap::Variant& OwnerData,
                                        std::int32_t& ErrorCount) = 0;
  virtual soap::Variant AS_GetRecords(const std::string& ProviderName, std::int32_t Count, std::int32_t Options,
                                      const std::string& CommandText, soap::Variant& Params,
                                      soap::Variant& OwnerData, std::int32_t& RecsOut) = 0;
  virtual soap::Variant AS_DataRequest(const std::string& ProviderName, const soap::Variant& Data) = 0;
  virtual soap::Variant AS_GetProviderNames() = 0;
  virtual soap::Variant AS_GetParams(const std::string& ProviderName, soap::Variant& OwnerData) = 0;
  virtual soap::Variant AS_RowRequest(const std::string& ProviderName, const soap::Variant& Row,
                                      std::int32_t RequestType, soap::Variant& OwnerData) = 0;
  virtual void AS_Execute(const std::string& ProviderName, const std::string& CommandText, soap::Variant& Params,
                          soap::Variant& OwnerData) = 0;
};

}  // namespace duvka::services
