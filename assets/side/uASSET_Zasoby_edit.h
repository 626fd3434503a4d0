#pragma once

#include "registers/HeaderRowEditor.h"

// The editor of one file resource: name, remarks, the path relative to the
// resources folder (typed, or chosen in a file dialog that starts in that
// folder) and whether its action opens the folder instead of the file. A
// chosen file also gives the resource its picture number by extension; a
// typed path keeps the picture the resource had.
class TASSET_Zasoby_edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TASSET_Zasoby_edit(QWidget* parent = nullptr);

    // The picture number of a file by its extension, letter case ignored:
    // 2 PDF, 3 XLS, 4 DOC or DOCX, 5 ZIP, RAR or 7ZIP, 6 BMP, JPG, JPEG or
    // GIF, 0 anything else.
    static int IcoOfPath(const QString& path);
    // The last part of a path written with "/" or "\" (a folder's own name
    // when the path ends with a separator).
    static QString FileNamePart(const QString& path);

    int ico = 0;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_uwagi;
    TMultiEdit* MultiEdit_path;
    TMultiEdit* MultiEdit_ofolder;
    TXiButton* XiButton_name;
    TXiButton* XiButton_explore;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;

private:
    void choosePath();
    void fileNameAsName();
};
