#pragma once
// The help page of the database sheet (230): the help pages with their parent heading, heading
// and body texts; and the body-text dialog (231) with its symbol viewer.

#include "platform/core/win_types.h"

constexpr WORD IDD_DB_HELP = 230;
constexpr WORD IDD_HELP_TEXT = 231;

constexpr WORD IDC_HELP_LIST = 1658;
constexpr WORD IDC_HELP_PARENT = 1651;
constexpr WORD IDC_HELP_HEADING = 1045;
constexpr WORD IDC_HELP_BODY_LIST = 1653;
constexpr WORD IDC_HELP_BODY_INSERT = 1654;
constexpr WORD IDC_HELP_BODY_EDIT = 1655;
constexpr WORD IDC_HELP_BODY_DELETE = 1656;

constexpr WORD IDC_TEXT_EDIT = 1223;
constexpr WORD IDC_TEXT_SYMBOL = 1068;
constexpr WORD IDC_TEXT_SYMBOL_PICTURE = 1069;
constexpr WORD IDC_TEXT_OK = 1006;
constexpr WORD IDC_TEXT_CANCEL = 1007;

// Registers both templates (the page's over the sheet's placeholder) and the list resources.
void RegisterHelpDialogs();
