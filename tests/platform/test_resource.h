// Ids of the test resource script, shared by the script and the tests.
#pragma once

#define IDD_TEST 100
#define IDA_TEST 200
#define IDC_FIRST 1001
#define IDC_SECOND 1002
#define IDC_CHECK 1003
#define IDC_PUSH 1004
#define IDC_COMBO 1005
#define IDC_NOTIFY 1006
#define IDC_DISABLED 1007
#define CMD_ALT_D 301
#define CMD_INSERT 302
#define CMD_CTRL_SHIFT_F2 303
#define CMD_PLAIN_X 304
