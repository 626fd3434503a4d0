// File resources and web links of the shared helpers.

#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "tools/uORVOS_Tools.h"
#include "util/uKVXL.h"
#include "util/uKVXL_file.h"
#include "util/uKVXL_system.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// Paths stored on Windows hold "\".
QString UniformSeparators(const QString& path)
{
    // fromNativeSeparators converts "\" only on a platform where that is the native separator; the
    // replace before it gives the same result elsewhere.
    return QDir::fromNativeSeparators(QString(path).replace(u'\\', u'/'));
}

// The warning for a missing resource stays five seconds: ten ticks of 500 ms.
constexpr int kMissingFileTicks = 10;

void WarnMissing()
{
    KVX->D->MSG_Warning(u"file not found"_s, kMissingFileTicks);
}

// Copies the resource into a folder the user chooses; a file of that name
// there is replaced only after the user said yes.
void CopyToChosenFolder(const QString& source)
{
    const QString folder = KVX->D->GetFolder(QString(), slangf(u"Kopiuj do folderu^L888"_s), QString());
    if (folder.isEmpty()) return;
    // isFile() turns away a folder as well as a missing path, so only a real file reaches the
    // copy.
    if (!QFileInfo(source).isFile()) {
        WarnMissing();
        return;
    }
    const QString target = QDir(folder).filePath(QFileInfo(source).fileName());
    if (QFileInfo::exists(target) && !KVX->D->YesNo(slangf(u"Plik istnieje - zapisać ?^L889"_s), false))
        return;
    // The message is markup, so both paths are escaped; a "&" or "<" in a file name would
    // otherwise be read as part of it.
    if (!CopyFileOver(source, target))
        ShowMessage(MessageKind::Warning, u"Nie udało się skopiować pliku<br>"_s + MiniHtml::Escape(source) +
                                              u"<br>do<br>"_s + MiniHtml::Escape(target));
}

} // namespace

// Leading separators are dropped so that the link counts as relative, and a slash is added only
// when the folder does not end in one: "D:\res" and "\a\b.pdf" give "D:/res/a/b.pdf". An empty
// folder gives the relative path alone.
QString ResourcePath(const QString& folder, const QString& link)
{
    QString relative = UniformSeparators(link);
    while (relative.startsWith(u'/'))
        relative.remove(0, 1);
    const QString base = UniformSeparators(folder);
    if (base.isEmpty()) return relative;
    return base.endsWith(u'/') ? base + relative : base + u'/' + relative;
}

void TORVOS_Tools::Zasoby_action(const QString& link, bool opfolder) const
{
    // Without the file_execute right the call ends silently, before any menu or path is built.
    if (link.isEmpty() || !orvo_set->U.file_execute) return;
    const QString path = ResourcePath(orvo_set->zasoby_path, link);
    if (opfolder) {
        // The folder that holds path is opened at once, without the menu and without testing that
        // the file exists.
        mySystem->execute(QFileInfo(path).absolutePath());
        return;
    }
    // The enumerators follow the order of the TagPUAdd calls, because the menu's answer is
    // compared with them: Open is 0, CopyToFolder 1. A new or moved entry must change both places;
    // any other answer does nothing.
    enum Entry { Open, CopyToFolder };
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Otwórz^L887"_s, 47, true);
    KVX->D->TagPUAdd(menu, u"Kopiuj do folderu^L888 "_s, 29, true);
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case Open:
        if (QFileInfo::exists(path))
            mySystem->execute(path);
        else
            WarnMissing();
        break;
    case CopyToFolder:
        CopyToChosenFolder(path);
        break;
    default:
        break;
    }
}

void TORVOS_Tools::www_action(const QString& link) const
{
    // Paired with the order of the entries, as in Zasoby_action.
    enum Entry { Open, ToClipboard };
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Otwórz^L893"_s, 47, true);
    KVX->D->TagPUAdd(menu, u"Kopiuj do schowka^L894 "_s, 29, true);
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case Open:
        mySystem->execute_www(link);
        break;
    case ToClipboard:
        QApplication::clipboard()->setText(link);
        break;
    default:
        break;
    }
}
