#pragma once
// The answers a modal window or message dialog ends with, and what closing a
// window does with it. The numbers are the ones callers compare against (6 is
// "Yes" wherever a routine takes an answer as a number).
namespace duvka::ui {

enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
  mrClose = 11,
};

// What a window does once its close handler has run: stay open, hide, be
// released once its pending events are handled, or minimize.
enum CloseAction { caNone, caHide, caFree, caMinimize };

}  // namespace duvka::ui
