// The one record of run-time state. It includes nothing of the program, so that every layer can
// include it.
#pragma once

#include <cstdint>

// The record holds platform handles without pulling in <windows.h>, so that the conversion code
// that reports through it stays free of the platform. Both builds declare these handle types as
// pointers to these incomplete structures, so the declarations below agree with <windows.h>.
struct HWND__;
struct HINSTANCE__;
struct HACCEL__;
typedef HWND__* HWND;
typedef HINSTANCE__* HINSTANCE;
typedef HACCEL__* HACCEL;

enum {
    FieldCount = 6,
    FormatCount = 3,
    // The text limit of the value fields. The widest text a field shows is the sign and 32 binary
    // digits; a paste of those digits grouped in nibbles with spaces between is 39 characters,
    // and a field's width holds about that many. 64 leaves room for anything a person means to
    // paste, and keeps the platform's edit control from working through a long paste that its
    // width would cut anyway (a cost that grows with the cube of the pasted length).
    ValueTextLimit = 64,
    // The active field's whole text and its terminator: the limit bounds what typing and pasting
    // put into a field, and the program writes no longer text.
    InputTextSize = ValueTextLimit + 1,
    OutputTextSize = 64,
    // Any selection that 16-bit positions can describe, filled, and its terminator.
    FillTextSize = 65535 + 1,
    // "%d <- %d" with the widest two 32-bit numbers (11 characters each) and the terminator.
    WeightTextSize = 11 + 4 + 11 + 1,
};

struct ClientPoint {
    int32_t x;
    int32_t y;
};

// Fields marked "start-up" in their comment get their initial value from AssignStartupValues;
// all others are zero from program start.
struct ConverterState {
    // Conversion.
    int32_t activeField;    // start-up 0: the value field that received the focus last
    int32_t format;         // start-up 2: index of the width chosen in the format box
    int32_t parseError;     // start-up 0: the last parse failed
    uint32_t currentValue;  // start-up 0: the result of the last parse
    int32_t zeroFill;       // the zero-filling box is ticked
    uint8_t fixedWidthEdit; // start-up 0: zero filling and a hexadecimal or binary field active

    // Editing.
    uint8_t insertMode;      // start-up 1: insert mode; 0 is overwrite mode
    int32_t shiftDown;       // Shift is held, as the input filter last saw it
    uint32_t savedSelection; // the active field's selection: start in the low, end in the high word
    uint8_t selectionHeld;   // start-up 0: savedSelection is not read back until the next pass
    uint8_t mouseSelecting;  // start-up 0: the left button went down in a value field
    uint8_t shiftSelecting;  // start-up 0: Shift+Left or Shift+Right is extending the selection
    uint8_t passNextChar;    // start-up 1: 0 swallows the character message being handled or next
    uint8_t caretVisible;    // start-up 1: the active field's caret is shown
    uint8_t realignPending;  // start-up 0: zero filling switched; move the selection by the change
    int32_t lastLineLength;  // the active field's length, read together with savedSelection

    // Requests to the after-message pass.
    uint8_t recomputePending;   // start-up 1: parse the active field and rewrite all fields
    uint8_t caretUpdatePending; // start-up 1: place the caret or block and write the weight

    // Display.
    int32_t updatingFields; // start-up 0: the fields are being rewritten; the window leaves them be
    int32_t titleNormal;    // start-up 1: the caption shows the plain title
    int32_t overflowShown;  // start-up 0: the caption shows the overflow title
    uint8_t negativeShown;  // start-up 0: the signed fields are taken to show a minus sign
    uint8_t rulerShifted;   // start-up 0: the signed ruler stands at its shifted position
    int32_t rulerShift;     // the pixels that ruler moves right: 3 at 96 dpi, set with the window

    // Handles, null until set.
    HINSTANCE instance;
    HACCEL accelerators;
    HWND dialog;
    HWND valueEdits[FieldCount];
    HWND formatCombo;
    HWND unsignedRuler;
    HWND signedRuler;
    ClientPoint signedRulerOrigin;
    intptr_t staticProcedure; // the static control's procedure, which the rulers' procedure calls

    // Buffers: the three pointers are allocated once by start-up and never freed.
    char* inputText;                 // InputTextSize bytes: the active field's text, as parsed
    char* outputText;                // OutputTextSize bytes: one formatter's output
    char* fillText;                  // FillTextSize bytes: the replacement text of the fills
    char weightText[WeightTextSize]; // the weight readout
};

extern ConverterState State;

// Assigns the initial values that start-up gives explicitly, before the window is created.
void AssignStartupValues();
