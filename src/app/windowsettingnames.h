#pragma once
#include "jobfile/settingnames.h"

class QWidget;

// How the main window names a setting in a message: as the window shows it, by the caption beside
// its control ("Input Folders", "Project Name"), which is the control's accessible name (the layout
// table gives it). A database's name, type and connection string by the captions of the database
// dialog, where they are typed. The window must outlive the names.
SettingNames windowSettingNames(const QWidget* window);
