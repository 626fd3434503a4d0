#pragma once

// The codes of the event table EV that the program writes and tests. Their
// texts and colours are evtools' (uORVOS_EVT.h).

// MODE: the kind of an event.
namespace EventKind {
inline constexpr int Failure = 0;
inline constexpr int Operation = 1;
inline constexpr int Warning = 2;
inline constexpr int Request = 3; // with EX = 2 an operation request
inline constexpr int Defect = 4;
inline constexpr int Modernisation = 5;
inline constexpr int Inspection = 6;
inline constexpr int PlannedOrder = 7;
inline constexpr int FormalLegal = 8;
inline constexpr int ToolCheck = 9;
inline constexpr int InstrumentCheck = 10;
inline constexpr int Last = InstrumentCheck;
} // namespace EventKind

// EX: where an event came from.
namespace EventOrigin {
inline constexpr int None = 0;
inline constexpr int FailureRequest = 1;
inline constexpr int OperationRequest = 2;
} // namespace EventOrigin

// STATE of a failure or defect, and of an operation or modernisation.
namespace FailureState {
inline constexpr int Reported = 0;
inline constexpr int Finished = 8;
} // namespace FailureState
namespace OperationState {
inline constexpr int Reported = 0;
inline constexpr int Finished = 3;
} // namespace OperationState

// P_STATUS of the planned kinds.
namespace PlannedStatus {
inline constexpr int Planned = 0;
inline constexpr int InProgress = 1;
inline constexpr int Finished = 2;
inline constexpr int Cancelled = 3;
} // namespace PlannedStatus

// P_PODMIOT: whose planned entry a row is.
namespace PlannedSubject {
inline constexpr int Object = 0;
inline constexpr int Index = 1;
inline constexpr int Department = 2;
inline constexpr int General = 3;
inline constexpr int Tool = 4;
inline constexpr int Instrument = 5;
inline constexpr int Line = 6;
} // namespace PlannedSubject

// GORDER: the group by which calendars order events before their time.
namespace EventOrder {
inline constexpr int Request = 0;
inline constexpr int FailureOpen = 5;
inline constexpr int OperationOpen = 10;
inline constexpr int WarningOpen = 20;
inline constexpr int PlannedOpen = 30;
inline constexpr int FailureClosed = 40;
inline constexpr int OperationClosed = 45;
inline constexpr int WarningClosed = 47;
inline constexpr int PlannedClosed = 50;
} // namespace EventOrder
