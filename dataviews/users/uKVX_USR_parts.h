#pragma once

// Pieces the user windows share.

#include "look/controls/XiButton.h"

#include <QString>
#include <array>

class QBoxLayout;
class QLabel;
class TKVXC_DataObject;
class QListWidget;
class QWidget;

// A button of a user window; its caption goes through the phrase table.
TXiButton* UserWindowButton(QWidget* parent, const QString& caption, const char* name,
                            TColorScheme scheme = csNeoSky);

// Rights 1..last as a check list, restricting ones in red, each ticked by its flag.
void FillRightsList(QListWidget* list, int last, const std::array<bool, 41>& flags);
bool RightChecked(const QListWidget* list, int nr);
void SetRightChecked(QListWidget* list, int nr, bool on);

// The user's photo (column BL of kp_users) on the label; nothing for no photo.
void ShowUserPhoto(int id, QLabel* photo);

// An "OK" and an "Anuluj" button at the right end of a new row of layout.
void AddOkCancel(QWidget* parent, QBoxLayout* layout, TXiButton*& ok, TXiButton*& cancel);

// The columns of the user list and picker on KP_USERS; the list adds the status.
void AddUserColumns(TKVXC_DataObject& model, bool withStatus);
