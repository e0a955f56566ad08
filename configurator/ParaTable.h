// Address and length of every parameter in the reader's 256-byte parameter memory.
#pragma once

#include "ParamCodec.h"

namespace param {

// Each piece is {address, length} in bytes within the 256-byte memory.
constexpr ParameterPiece ParaSerial{32, 16};
// The reader's key takes 16 bytes, 48 to 63.
constexpr ParameterPiece ParaKey{48, 16};  // 1 to 16 bytes: as many as the key has
constexpr ParameterPiece ParaEncryptMode{64, 1};
constexpr ParameterPiece ParaKeepAlive{80, 2};
constexpr ParameterPiece ParaOfflineInterval{84, 2};
constexpr ParameterPiece ParaOfflineEnable{87, 1};
constexpr ParameterPiece ParaMagic{96, 2};
// ParaUserCode takes bytes 99 and 100, so ParaBuzzer starts right after it.
constexpr ParameterPiece ParaUserCode{99, 2};
constexpr ParameterPiece ParaBuzzer{101, 1};
constexpr ParameterPiece ParaPcbId{103, 1};
constexpr ParameterPiece ParaPcbVersion{104, 1};
constexpr ParameterPiece ParaPcbCode{105, 1};
// The product marker takes bytes 106 to 109.
constexpr ParameterPiece ParaProductMarker{106, 4};
constexpr ParameterPiece ParaTagFilter{110, 1};
// The tag range takes eight bytes, 120 to 127.
constexpr ParameterPiece ParaTagRange{120, 8};
constexpr ParameterPiece ParaInstallSide{129, 1};
// One bit per upload interface, bit i for the page's box i.
constexpr ParameterPiece ParaUploadPorts{130, 1};
constexpr ParameterPiece ParaRs485Baud{131, 1};
constexpr ParameterPiece ParaIdAnswer{133, 1};
constexpr ParameterPiece ParaWiegandProtocol{135, 1};
constexpr ParameterPiece ParaWiegandPulseWidth{136, 1};
constexpr ParameterPiece ParaWiegandPulsePeriod{137, 1};
constexpr ParameterPiece ParaWiegandInterval{139, 1};
constexpr ParameterPiece ParaResidualClear{140, 1};
constexpr ParameterPiece ParaResidualWait{141, 1};
constexpr ParameterPiece ParaTagSuppression{142, 1};
constexpr ParameterPiece ParaWiegandStartByte{143, 1};
constexpr ParameterPiece ParaTriggerDelay{144, 1};
constexpr ParameterPiece ParaTrigger{145, 1};
constexpr ParameterPiece ParaAutoOffDelay{146, 1};
constexpr ParameterPiece ParaTagRefresh{148, 2};
constexpr ParameterPiece ParaMismatchInterval{150, 1};
constexpr ParameterPiece ParaIdMatch{151, 1};
constexpr ParameterPiece ParaInvalidSensitivity{154, 1};
constexpr ParameterPiece ParaRelay1Delay{155, 1};
constexpr ParameterPiece ParaRelay2Delay{156, 1};
constexpr ParameterPiece ParaRelayAutoClose{157, 1};
constexpr ParameterPiece ParaRelayAutoOpen{158, 1};
// The positioning page treats the value 1 as one read mode and every other value as the other.
constexpr ParameterPiece ParaReadMode{159, 1};
constexpr ParameterPiece ParaRssiThreshold{161, 1};
constexpr ParameterPiece ParaLocateSensitivity{167, 1};
// The TCP/IP block takes bytes 169 to 197, laid out as TcpIpBlock.
constexpr ParameterPiece ParaTcpIp{169, 29};
constexpr ParameterPiece ParaMac{172, 6};  // bytes 3 to 8 of ParaTcpIp
// ParaAttenuation starts right after the TCP/IP block.
constexpr ParameterPiece ParaAttenuation{198, 2};
// Pieces numbered 1 and 2 are the two channels' fields, four bytes apart.
constexpr ParameterPiece ParaTagType1{200, 4};
constexpr ParameterPiece ParaTagType2{204, 4};
constexpr ParameterPiece ParaRateLevel1{208, 4};
constexpr ParameterPiece ParaRateLevel2{212, 4};
constexpr ParameterPiece ParaFrequency1{216, 4};
constexpr ParameterPiece ParaFrequency2{220, 4};
constexpr ParameterPiece ParaClientPort{236, 2};
constexpr ParameterPiece ParaOutputFormat{240, 1};
// Start index in the high nibble, count index plus one in the low nibble.
constexpr ParameterPiece ParaTagWindow{241, 1};
constexpr ParameterPiece ParaUploadMode{244, 1};
// The timed upload period is a two-byte word.
constexpr ParameterPiece ParaUploadPeriod{245, 2};
// Only bits 7 to 4 have boxes on the data format page.
constexpr ParameterPiece ParaOutputFields{247, 1};
constexpr ParameterPiece ParaPreamble{248, 4};  // 1 to 4 bytes: as many as entered
// The end code fills the memory's last four bytes, 252 to 255.
constexpr ParameterPiece ParaEndCode{252, 4};   // 1 to 4 bytes: as many as entered

}  // namespace param
