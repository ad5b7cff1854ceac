// Resource, control and command numbers, shared by the resource script and the code.
#pragma once

// Resources.
#define IDD_CONVERTER 100
#define IDA_CONVERTER 200

// Commands of the accelerator table only.
#define IDC_FOCUS_FORMAT 300
#define IDC_FOCUS_FIELD_FIRST 301 // 301 to 306: the value field with index id - 301
#define IDC_FOCUS_FIELD_LAST 306
#define IDC_TOPMOST_KEY 308
#define IDC_ZERO_FILL_KEY 309
#define IDC_FILL_ZEROS 310
#define IDC_FILL_ONES 311

// Controls of the converter window.
#define IDC_FIELD_FIRST 5001 // 5001 to 5006: the value fields in field-index order
#define IDC_FIELD_LAST 5006
#define IDC_TOPMOST 5008
#define IDC_FORMAT 5009
#define IDC_HELP_BUTTON 5010
#define IDC_ZERO_FILL 5011
#define IDC_UNSIGNED_RULER 5012
#define IDC_SIGNED_RULER 5013
#define IDC_MODE 5014
#define IDC_WEIGHT 5101

// Tab moves the focus only from a control numbered in this range.
#define IDC_TAB_FIRST 5001
#define IDC_TAB_LAST 5099
