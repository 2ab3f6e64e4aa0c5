#pragma once

// The status codes of the connection library. Every operation answers one of these; 0x4011
// is success. The texts for the codes are in StatusTexts.h.

namespace qm::trueip {

inline constexpr long kNotConfigured = 0x4001;
inline constexpr long kNotInitialized = 0x4002;
inline constexpr long kFileError = 0x4003;
inline constexpr long kRemoteError = 0x4004;
inline constexpr long kMemoryError = 0x4005;
inline constexpr long kServerError = 0x4006;
inline constexpr long kUnknownError = 0x4007;
inline constexpr long kSuccess = 0x4011;
inline constexpr long kConfigChanged = 0x4012;
inline constexpr long kConfigCancelled = 0x4013;
inline constexpr long kIspDiallerConnected = 0x4026;
inline constexpr long kIspDiallerNotConnected = 0x4027;
inline constexpr long kConnected = 0x4028;
inline constexpr long kNotConnected = 0x4029;
inline constexpr long kAlwaysConnected = 0x402A;
inline constexpr long kNotSupported = 0x402B;
inline constexpr long kDestinationFileError = 0x402C;
inline constexpr long kUrlParseError = 0x4046;
inline constexpr long kUnsupportedService = 0x4047;
inline constexpr long kTransferPending = 0x4050;
inline constexpr long kTransferAttachmentRequested = 0x4051;
inline constexpr long kTransferAttachmentReceived = 0x4052;
inline constexpr long kTransferBegun = 0x4053;
inline constexpr long kTransferInProgress = 0x4054;
inline constexpr long kTransferEnded = 0x4055;
inline constexpr long kTransferCancelled = 0x4056;
inline constexpr long kUnknownErrorAlt = 0x4063;
inline constexpr long kConnectionLost = 0x406A;
inline constexpr long kNoValidHeader = 0x406B;
inline constexpr long kRemoteGeneralFailure = 0x406D;
inline constexpr long kNoRouteToHost = 0x406E;
inline constexpr long kConnectionReset = 0x406F;
inline constexpr long kAbortedLocally = 0x4070;
inline constexpr long kNoResources = 0x4071;
inline constexpr long kConnectionClosed = 0x4072;
inline constexpr long kNoAccess = 0x4073;
inline constexpr long kHostNotFound = 0x4074;

/// Minor code of kRemoteError when a transfer was interrupted (the body was cut short).
inline constexpr long kMinorTransferInterrupted = 16498;

} // namespace qm::trueip
