// The services of the PC that one run of a program works with: its files and
// their locks, the text screen, keyboard, mouse, speaker, waiting, the printer
// ports and expanded memory. apps/ builds the machine of a run (the terminal
// or window backends for the interactive programs, a headless machine for the
// batch modes and for tests) and hands it, or the one service a part needs,
// down through constructors and options. The text interface of core/ gets the
// screen, keyboard and speaker as one core::Console built from the machine.
// No service is reached any other way.
//
// A Machine only points at its services: whoever builds it owns them and keeps
// them alive while the machine is in use. mouse and ems may be null (no mouse,
// no expanded memory); the others are set on every machine that is handed on.
#pragma once

#include "platform/delay.h"
#include "platform/dos_file.h"
#include "platform/ems.h"
#include "platform/file_lock.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/printer_ports.h"
#include "platform/speaker.h"
#include "platform/textscreen.h"

namespace platform {

struct Machine {
  DosFileLayer* files = nullptr;
  FileLockLayer* locks = nullptr;
  TextScreen* screen = nullptr;
  Keyboard* keyboard = nullptr;
  MouseDriver* mouse = nullptr;
  Speaker* speaker = nullptr;
  Delay* delay = nullptr;
  PrinterPorts* ports = nullptr;
  EmsDriver* ems = nullptr;
};

// A machine whose screen, keyboard, speaker, waiting and ports are held in
// memory and record what the program did with them; its files and locks are
// the system's. Without a mouse and without expanded memory until a caller
// gives it some. Batch modes run on it; tests build their own, change the
// parts they need (other ports, an emulated expanded memory) and read back
// what happened.
class HeadlessMachine : public Machine {
 public:
  explicit HeadlessMachine(bool colour_adapter = true);
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  HeadlessTextScreen headless_screen;
  HeadlessKeyboard headless_keyboard;
  RecordingSpeaker recording_speaker;
  RecordingDelay recording_delay;
  HeadlessPorts headless_ports;
};

}  // namespace platform
