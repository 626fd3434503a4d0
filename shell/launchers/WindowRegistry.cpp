/*
 * Keeps the module windows by name and opens them modally on request. Registration checks a
 * window's Qt properties against its contract through the meta object, before an instance exists.
 * Launch checks the inputs, results and build step in the same way, so a mismatch is logged and
 * nothing is created. After that it creates the window, sets the inputs, builds, shows, reads the
 * results and deletes, in this order.
 */
#include "launchers/WindowRegistry.h"

#include <QMetaProperty>
#include <QPointer>
#include <span>

Q_LOGGING_CATEGORY(lcLaunch, "orvo.launch")

namespace {

// Asked beforehand because setProperty on an undeclared name would not fail visibly: Qt would add
// a dynamic property that the window's code never sees.
bool writable(const QMetaObject& meta, const char* field)
{
    const int i = meta.indexOfProperty(field);
    return i >= 0 && meta.property(i).isWritable();
}

bool readable(const QMetaObject& meta, const char* field)
{
    const int i = meta.indexOfProperty(field);
    return i >= 0 && meta.property(i).isReadable();
}

const char* buildName(BuildStep build)
{
    switch (build) {
    case BuildStep::FormBuild:
        return "FormBuild";
    case BuildStep::BuildForm:
        return "BuildForm";
    case BuildStep::AsSelect:
        return "AsSelect";
    case BuildStep::None:
        break;
    }
    // Null means no build call; Launch then skips both the check and the call.
    return nullptr;
}

using Fields = std::span<const char* const>;

// The first field the window lacks, nullptr when it has them all.
const char* missingField(const QMetaObject& meta, Fields inputs, Fields results)
{
    for (const char* f : inputs)
        if (!writable(meta, f)) return f;
    for (const char* f : results)
        if (!readable(meta, f)) return f;
    return nullptr;
}

// The fields every window of a contract has: its inputs, then its results.
const char* missingContractField(const QMetaObject& meta, WindowContract contract)
{
    static constexpr const char* editorIn[] = {"mode", "idd"};
    static constexpr const char* editorOut[] = {"idd_out"};
    static constexpr const char* pickerIn[] = {"select_mode", "select_label", "find_id"};
    static constexpr const char* pickerOut[] = {"return_id", "return_name"};
    switch (contract) {
    case WindowContract::Editor:
        return missingField(meta, editorIn, editorOut);
    case WindowContract::Picker:
        return missingField(meta, pickerIn, pickerOut);
    // No fixed fields here; Launch checks those its caller names.
    case WindowContract::Window:
        break;
    }
    return nullptr;
}

} // namespace

bool TWindowRegistry::add(const QString& name, const QMetaObject& meta, WindowContract contract, Factory make)
{
    if (m_windows.contains(name)) {
        qCCritical(lcLaunch).noquote() << "window" << name << "is registered already";
        return false;
    }
    // An editor without idd_out, for example, is refused here and its name stays free.
    if (const char* f = missingContractField(meta, contract)) {
        qCCritical(lcLaunch).noquote() << "window" << name << "lacks the field" << f << "of its contract";
        return false;
    }
    m_windows.insert(name, {&meta, std::move(make)});
    return true;
}

QDialog* TWindowRegistry::Create(const QString& window) const
{
    const auto it = m_windows.constFind(window);
    if (it == m_windows.cend()) return nullptr;
    QDialog* w = it->make(Owner);
    // A name the window gave itself is kept.
    if (w->objectName().isEmpty()) w->setObjectName(it.key());
    return w;
}

LaunchResult TWindowRegistry::Launch(const char* window, BuildStep build, LaunchInputs inputs,
                                     std::initializer_list<const char*> results) const
{
    const auto it = m_windows.constFind(QLatin1String(window));
    if (it == m_windows.cend()) {
        qCWarning(lcLaunch).noquote() << "window" << window << "is not registered";
        return {};
    }
    const QMetaObject& meta = *it->meta;
    for (const auto& input : inputs)
        if (!writable(meta, input.first)) {
            qCCritical(lcLaunch).noquote() << "window" << window << "lacks the input" << input.first;
            return {};
        }
    if (const char* f = missingField(meta, {}, Fields(results.begin(), results.size()))) {
        qCCritical(lcLaunch).noquote() << "window" << window << "lacks the result" << f;
        return {};
    }
    const char* buildOp = buildName(build);
    // The lookup goes by signature, "FormBuild()" for instance, so the method must take no
    // arguments and be a slot or Q_INVOKABLE.
    if (buildOp && meta.indexOfMethod(QByteArray(buildOp) + "()") < 0) {
        qCCritical(lcLaunch).noquote() << "window" << window << "lacks" << buildOp;
        return {};
    }

    // The owner may go while the window is shown (the program ends): then so
    // has the window.
    QPointer<QDialog> w = Create(it.key());
    // The inputs go in before the build call because that may read them, as the parts repository's
    // FormBuild reads get_mode.
    for (const auto& [field, value] : inputs)
        w->setProperty(field, value);
    if (buildOp) QMetaObject::invokeMethod(w, buildOp, Qt::DirectConnection);
    if (w) w->exec();
    LaunchResult r;
    r.opened = true;
    // A window destroyed meanwhile reports opened with tag 0 and no fields, so closedWith10 is
    // false.
    if (!w) return r;
    // Tag is not among the checked fields; a window without it yields 0 and so counts as closed
    // without a choice.
    r.tag = w->property("Tag").toInt();
    for (const char* f : results)
        r.fields.insert(QLatin1String(f), w->property(f));
    // Only now, as the tag and the results are read from the living window.
    delete w.data();
    return r;
}
