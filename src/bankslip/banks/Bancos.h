#pragma once
// The 28 bank classes of the slips.
namespace duvka::bankslip {

// Registers the bank classes "TbsBanco" + code in their fixed order; called
// while the library loads. A second call changes nothing.
void RegistrarBancos();

}  // namespace duvka::bankslip
