/*
 * Turns fatal signals, std::terminate and exceptions that escape an event handler into reports in
 * a log file. Start picks the log's path and switches the reporter on, which copies what a signal
 * handler needs into g_crash and installs the handlers. The signal path writes through FdOut
 * straight to a descriptor, the others through ListOut into a string list, and both share the same
 * templates for the common parts. The signal and terminate paths write one report between them and
 * let the program end; the exception path shows a dialog and returns to the event loop.
 */
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_Debug.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "look/PlainTextLabels.h"
#include "look/text/MiniHtml.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <backward.hpp>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <ucontext.h>
#include <unistd.h>

namespace {

// CrashSetup::previous runs parallel to this list, index for index.
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kKeptReports = 5;
constexpr int kDialogCloseMs = 30000;
constexpr int kStackDepth = 64;
// A stack resolver stuck on a lock the crashed code held ends the program.
// Reading the debug information of a large program takes many seconds on a
// busy machine, so only a resolver far past that counts as stuck.
constexpr unsigned kResolveSeconds = 60;
// 1 MiB, because the whole report runs on this stack, symbol resolving included.
constexpr size_t kAltStackSize = 1 << 20;
// Each report begins with a line that starts so.
constexpr char kReportMark[] = "==========";
constexpr char kSeparator[] = "[=-----------------------";

// What the fatal-signal handler reads: prepared while the program runs
// normally, so that the handler itself allocates nothing before the stack.
struct CrashSetup {
    // Null while the reports are off; otherwise it tells which TKVX_EUREKA object is the active
    // one.
    std::atomic<TKVX_EUREKA*> reporter{nullptr};
    const TKVXCore* root = nullptr;
    // Taken by the first signal or terminate call, and cleared only when the reports are switched
    // on. The SIGABRT that follows a reported std::terminate finds it set and writes no second
    // report.
    std::atomic_flag reporting = ATOMIC_FLAG_INIT;
    char logPath[PATH_MAX] = {}; // empty: no log file
    char programName[256] = {};
    long utcOffsetSeconds = 0;
    struct sigaction previous[std::size(kFatalSignals)] = {};
    std::terminate_handler previousTerminate = nullptr;
    std::unique_ptr<char[]> altStack;
};
CrashSetup g_crash;

// "[i]=" with i in at least two digits, as a zero-terminated text.
void numberedPrefix(char (&to)[24], qsizetype i)
{
    char digits[20];
    // The digits come lowest first and are copied out backwards: 7 is stored as '7', '0' and gives
    // "[07]=", while 123 gives "[123]=". The longest 64-bit index has 19 digits, so with three
    // signs and the zero it fills 23 of the 24 bytes.
    int n = 0;
    do {
        digits[n++] = char('0' + i % 10);
        i /= 10;
    } while (i > 0);
    if (n < 2) digits[n++] = '0';
    int k = 0;
    to[k++] = '[';
    while (n > 0)
        to[k++] = digits[--n];
    to[k++] = ']';
    to[k++] = '=';
    to[k] = '\0';
}

// "yyyy-MM-dd hh:mm:ss" of a moment shifted by the local offset taken at start;
// no time-zone calls, so a signal handler may use it.
void formatLocalTime(char (&to)[20], std::time_t t, long offset)
{
    const long long local = (long long)t + offset;
    long long days = local / 86400;
    long long secs = local % 86400;
    // Division rounds towards zero, so a moment before 1970 leaves a negative rest: -1 gives day 0
    // and -1 s, which becomes day -1 and 86399 s, that is 23:59:59.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const long long z = days + 719468;
    // Years are counted here from 1 March, which puts the leap day last, in eras of 400 years or
    // 146097 days. For days = 0, z is 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which
    // gives d = 1 and m = 1. January and February belong to the March year before, so y is 369 +
    // 1600 + 1 = 1970.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    const long long fields[6] = {y, m, d, secs / 3600, secs / 60 % 60, secs % 60};
    const char after[6] = {'-', '-', ' ', ':', ':', '\0'};
    int k = 0;
    for (int f = 0; f < 6; ++f) {
        // Four digits, five pairs and the six characters of after, the last of them the zero, fill
        // the 20 bytes exactly.
        const int width = f == 0 ? 4 : 2;
        for (int w = width - 1; w >= 0; --w) {
            long long v = fields[f];
            // Drops the w lowest digits, so 2024 comes out as 2, 0, 2, 4 and a short value gets
            // its leading zeros.
            for (int p = 0; p < w; ++p)
                v /= 10;
            to[k++] = char('0' + v % 10);
        }
        to[k++] = after[f];
    }
}

// Buffers text for write(2): no allocation, so a signal handler may use it.
class FdOut {
public:
    explicit FdOut(int fd) : m_fd(fd) {}
    // Writes out what is left, so the object has to end before its descriptor is closed;
    // writeSignalReport uses an inner block for that.
    ~FdOut() { flush(); }

    void line(const char* prefix, const char* text)
    {
        put(prefix);
        put(text);
        put("\n");
    }
    void line(const char* prefix, const QString& text)
    {
        put(prefix);
        putUtf16(text);
        put("\n");
    }
    void put(const char* s) { put(s, std::strlen(s)); }
    void putHex(std::uintptr_t v)
    {
        // Filled from the end, with room for "0x" and two digits a byte. The loop runs at least
        // once, so 0 gives "0x0".
        char digits[2 + 2 * sizeof v];
        int n = int(sizeof digits);
        do {
            digits[--n] = "0123456789abcdef"[v & 0xF];
            v >>= 4;
        } while (v);
        digits[--n] = 'x';
        digits[--n] = '0';
        put(digits + n, sizeof digits - size_t(n));
    }
    void flush()
    {
        size_t done = 0;
        while (done < m_used) {
            const ssize_t n = ::write(m_fd, m_buffer + done, m_used - done);
            // An interrupted write is tried again and a partial one goes on where it stopped.
            // Another failure gives up the rest of the buffer, since a handler cannot wait for a
            // full disk.
            if (n <= 0 && errno != EINTR) break;
            if (n > 0) done += size_t(n);
        }
        m_used = 0;
    }

private:
    void put(const char* s, size_t n)
    {
        while (n > 0) {
            // A text longer than the free room is split over several rounds, the full buffer being
            // written out in between.
            if (m_used == sizeof m_buffer) flush();
            const size_t take = std::min(n, sizeof m_buffer - m_used);
            std::memcpy(m_buffer + m_used, s, take);
            m_used += take;
            s += take;
            n -= take;
        }
    }
    void putUtf16(const QString& text)
    {
        // Encodes to UTF-8 by hand, because QString::toUtf8() would allocate a new array.
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        const char16_t* end = p + text.size();
        while (p < end) {
            char32_t c = *p++;
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. A half
            // without its partner stays as it is and takes the three-byte branch.
            if (c >= 0xD800 && c < 0xDC00 && p < end && *p >= 0xDC00 && *p < 0xE000)
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            char bytes[4];
            size_t n;
            if (c < 0x80) {
                bytes[0] = char(c);
                n = 1;
            } else if (c < 0x800) {
                // For example U+0142: 0x142 >> 6 is 5 and the low six bits are 2, so the bytes are
                // C5 82.
                bytes[0] = char(0xC0 | (c >> 6));
                bytes[1] = char(0x80 | (c & 0x3F));
                n = 2;
            } else if (c < 0x10000) {
                bytes[0] = char(0xE0 | (c >> 12));
                bytes[1] = char(0x80 | ((c >> 6) & 0x3F));
                bytes[2] = char(0x80 | (c & 0x3F));
                n = 3;
            } else {
                bytes[0] = char(0xF0 | (c >> 18));
                bytes[1] = char(0x80 | ((c >> 12) & 0x3F));
                bytes[2] = char(0x80 | ((c >> 6) & 0x3F));
                bytes[3] = char(0x80 | (c & 0x3F));
                n = 4;
            }
            put(bytes, n);
        }
    }

    int m_fd;
    char m_buffer[4096];
    size_t m_used = 0;
};

// Collects lines as texts.
struct ListOut {
    // The caller's own list, which has to outlive this object; other code may append to it between
    // two calls.
    QStringList& lines;
    void line(const char* prefix, const QString& text) { lines << QString::fromUtf8(prefix) + text; }
    void line(const char* prefix, const char* text) { line(prefix, QString::fromUtf8(text)); }
};

// Out is FdOut or ListOut; both offer the same line(), so a report from a signal and one from an
// exception have the same form. An empty list leaves out its separator too.
template <class Out> void writeNumbered(Out& out, const QStringList& lines)
{
    if (lines.isEmpty()) return;
    out.line(kSeparator, "");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        char prefix[24];
        numberedPrefix(prefix, i);
        out.line(prefix, lines[i]);
    }
}

// The system's own lines of a report; reads the globals and lists only.
template <class Out> void writeCustomData(Out& out, const TKVXCore& root)
{
    out.line("ESQL=", ESQL);
    out.line("ECMT=", ECMT);
    writeNumbered(out, root.config_info);
    writeNumbered(out, root.start_info);
}

// Appends a zero-terminated text within the buffer's size.
void appendText(char* to, size_t size, const char* text)
{
    // The buffer must already hold a zero-terminated text, which is why writeHead clears head
    // first. The copy stops with one byte left for the zero, so a text too long is cut, not
    // refused.
    size_t at = std::strlen(to);
    while (*text && at + 1 < size)
        to[at++] = *text++;
    to[at] = '\0';
}

// The report's first line: the mark, the program and the moment.
template <class Out> void writeHead(Out& out)
{
    char when[20];
    formatLocalTime(when, std::time(nullptr), g_crash.utcOffsetSeconds);
    // The 64 bytes beyond the program's name cover the fixed parts: 10 for the mark, 1 for the
    // space, 18 for the middle text in UTF-8 and 19 for the moment.
    char head[sizeof g_crash.programName + 64] = {};
    for (const char* part : {kReportMark, " ", static_cast<const char*>(g_crash.programName),
                             " - raport błędu ", static_cast<const char*>(when)})
        appendText(head, sizeof head, part);
    out.line(head, "");
}

// One line a frame: address, function, and source line or object file.
std::vector<std::string> frameLines(backward::StackTrace& stack)
{
    backward::TraceResolver resolver;
    resolver.load_stacktrace(stack);
    std::vector<std::string> lines;
    char address[32];
    for (size_t i = 0; i < stack.size(); ++i) {
        // The unwinder ends some stacks with a frame of no address.
        if (stack[i].addr == nullptr || stack[i].addr == reinterpret_cast<void*>(UINTPTR_MAX)) continue;
        // Frame numbers come from i, so a frame passed over above leaves a gap in them rather than
        // moving the later ones up.
        const backward::ResolvedTrace t = resolver.resolve(stack[i]);
        std::snprintf(address, sizeof address, "%p", t.addr);
        std::string line = "#" + std::to_string(i) + " " + address + " ";
        // Without debug information there is no source function, and the name known from the
        // object file stands in.
        line += t.source.function.empty() ? t.object_function : t.source.function;
        if (!t.source.filename.empty())
            line += " (" + t.source.filename + ":" + std::to_string(t.source.line) + ")";
        else if (!t.object_filename.empty())
            line += " [" + t.object_filename + "]";
        lines.push_back(line);
    }
    return lines;
}

// Works in two stages. The head, the signal and the custom lines go out first without taking
// memory; the stack comes after them, since loading and resolving it needs memory and locks. If
// the second stage hangs, the alarm ends the program, and if it faults, the reporting flag keeps a
// new report from starting. In both cases the first stage is already in the file.
void writeSignalReport(int sig, siginfo_t* info, void* context)
{
    // An empty logPath makes open fail, so the "no log" setting needs no test of its own here.
    const int fd = ::open(g_crash.logPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    {
        FdOut out(fd);
        writeHead(out);
        out.put("Błąd: sygnał SIG");
        out.put(sigabbrev_np(sig) ? sigabbrev_np(sig) : "?");
        // For these two signals si_addr is the memory address whose access failed; for SIGABRT it
        // has no such meaning.
        if (sig == SIGSEGV || sig == SIGBUS) {
            out.put(", adres ");
            out.putHex(std::uintptr_t(info->si_addr));
        }
        out.put("\n");
        writeCustomData(out, *g_crash.root);

        // What follows takes memory and locks: the report so far is written first.
        out.flush();
        ::alarm(kResolveSeconds);
        backward::StackTrace stack;
        const auto* uc = static_cast<const ucontext_t*>(context);
        // Unwinding starts at the instruction the signal interrupted, taken from the saved
        // registers, so the handler's own frames stay out of the stack. REG_RIP ties this line to
        // x86-64.
        stack.load_from(reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]), kStackDepth, context,
                        info->si_addr);
        // The bare addresses are written and flushed before the resolving starts: if that gets
        // stuck, they can still be matched to functions by hand.
        out.put("Adresy:");
        for (size_t i = 0; i < stack.size(); ++i) {
            out.put(" ");
            out.putHex(std::uintptr_t(stack[i].addr));
        }
        out.put("\nStos wywołań:\n");
        out.flush();
        for (const std::string& line : frameLines(stack))
            out.line("", line.c_str());
        out.line("", "");
    }
    ::close(fd);
}

void onFatalSignal(int sig, siginfo_t* info, void* context)
{
    // A second fault, in the report itself or in another thread, goes straight on.
    if (g_crash.reporter.load() && !g_crash.reporting.test_and_set()) writeSignalReport(sig, info, context);
    // The default action has to be back before the raise below; with this handler still set, the
    // signal would return here again and again.
    struct sigaction standard = {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(sig, &standard, nullptr);
    // Delivered as the handler returns: the default action ends the program.
    ::raise(sig);
}

void onTerminate()
{
    if (TKVX_EUREKA* reporter = g_crash.reporter.load(); reporter && !g_crash.reporting.test_and_set()) {
        // Null when std::terminate was called with no exception in flight, for instance by
        // destroying a joinable thread; DescribeException must not be given that.
        const std::exception_ptr error = std::current_exception();
        const QString what = error ? DescribeException(error) : QStringLiteral("std::terminate");
        // The 1 leaves onTerminate itself out of the stack.
        reporter->AppendToLog(reporter->ReportText(what, QString(), reporter->CallStack(1)));
    }
    // Ends the program by SIGABRT, which finds the report written.
    (g_crash.previousTerminate ? g_crash.previousTerminate : std::abort)();
}

// Used both by installHandlers and by sigset, so a handler put back later is the same as the first
// one.
struct sigaction reporterAction()
{
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    // SA_SIGINFO hands over the fault address and the registers. SA_ONSTACK moves the handler to
    // altStack; after a stack overflow the normal stack has no room to run it.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return action;
}

void installHandlers()
{
    // Made once and kept when the handlers are removed, because the system still holds its
    // address; switching on again uses the same one.
    if (!g_crash.altStack) {
        // A stack overflow still gets its report.
        g_crash.altStack = std::make_unique<char[]>(kAltStackSize);
        stack_t alt = {};
        alt.ss_sp = g_crash.altStack.get();
        alt.ss_size = kAltStackSize;
        ::sigaltstack(&alt, nullptr);
    }
    const struct sigaction action = reporterAction();
    // Saves what was there before. Running this twice without removeHandlers would save the
    // reporter's own handler as the previous one, so Eureka_SetActive calls it only when this
    // reporter is not active and another has been switched off.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &action, &g_crash.previous[i]);
    g_crash.previousTerminate = std::set_terminate(onTerminate);
}

// True only while a reporter is active, so with the reports off sigset passes the default action
// on as asked.
bool reportedSignal(int sig)
{
    return g_crash.reporter.load() &&
           std::find(std::begin(kFatalSignals), std::end(kFatalSignals), sig) != std::end(kFatalSignals);
}

// The counterpart of installHandlers, and meaningful only after it: previous is filled there.
void removeHandlers()
{
    for (size_t i = 0; i < std::size(kFatalSignals); ++i)
        ::sigaction(kFatalSignals[i], &g_crash.previous[i], nullptr);
    std::set_terminate(g_crash.previousTerminate);
}

void copyInto(char* to, size_t size, const QByteArray& from)
{
    // Cuts at size - 1 bytes so that the zero fits; size must not be 0.
    const size_t n = std::min(size - 1, size_t(from.size()));
    std::memcpy(to, from.constData(), n);
    to[n] = '\0';
}

// Keeps the last `keep` reports of the log.
void keepLastReports(const QString& path, int keep)
{
    QFile file(path);
    // A log that does not exist yet has nothing to trim.
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray text = file.readAll();
    file.close();
    QList<qsizetype> starts;
    const QByteArray mark(kReportMark);
    // The mark counts only at the start of a line, so the same signs inside an error or SQL text
    // do not split a report.
    for (qsizetype at = text.indexOf(mark); at >= 0; at = text.indexOf(mark, at + 1))
        if (at == 0 || text[at - 1] == '\n') starts << at;
    // With keep = 4 and six starts, the text from starts[2] on is written back, which is the last
    // four reports. Anything before the first start goes as well.
    if (starts.size() <= keep) return;
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.mid(starts[starts.size() - keep]));
}

// The error dialog: what happened, where the report lies, the report itself on
// request, and a field for the steps that led to it. Closes itself after 30 s.
class ErrorReportDialog : public QDialog {
public:
    ErrorReportDialog(const QString& error, const QString& report, const QString& logPath)
    {
        setObjectName(QStringLiteral("ErrorReportDialog"));
        setWindowTitle(QStringLiteral("Eureka Log for Velmor Soft"));
        setWindowFlag(Qt::WindowStaysOnTopHint);
        auto* layout = new QVBoxLayout(this);
        auto* caption =
            MarkupLabel(QStringLiteral("<b>W programie wystąpił nieoczekiwany problem !</b>"), this);
        layout->addWidget(caption);
        auto* message = new QLabel(error, this);
        // An error text may contain '<' or '&'; as plain text it is shown as it stands.
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        layout->addWidget(message);
        layout->addWidget(
            new QLabel(QStringLiteral("Prosimy o powiadomieniu nas o kłopotach z programem"), this));
        layout->addWidget(new QLabel(
            QStringLiteral(
                "Wygenerowany został raport ktory mozesz do nas wysłąc.\nDane są poufne i anonimowe"),
            this));
        auto* link = MarkupLabel(
            QStringLiteral("Dostępny jest szczegółowy raport  <a href=\"#\">ZOBACZ RAPORT</a>"), this);
        link->setObjectName(QStringLiteral("reportLink"));
        layout->addWidget(link);

        auto* details = new QWidget(this);
        auto* detailsLayout = new QVBoxLayout(details);
        detailsLayout->setContentsMargins(0, 0, 0, 0);
        auto* where =
            new QLabel(QStringLiteral("Szczegółowy raport o błedach i problemach zapisany w pliku [ ") +
                           logPath + QStringLiteral(" ]"),
                       details);
        where->setWordWrap(true);
        detailsLayout->addWidget(where);
        auto* reportView = new QPlainTextEdit(report, details);
        reportView->setObjectName(QStringLiteral("report"));
        reportView->setReadOnly(true);
        detailsLayout->addWidget(reportView);
        // Hidden until the link is clicked, so the user sees the short message first.
        details->hide();
        layout->addWidget(details);
        connect(link, &QLabel::linkActivated, details, &QWidget::show);

        layout->addWidget(new QLabel(
            QStringLiteral("Napisz prosze jakie czynności zostały wykonane kiedy doszło do błędu"), this));
        m_steps = new QLineEdit(this);
        m_steps->setObjectName(QStringLiteral("steps"));
        layout->addWidget(m_steps);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
        auto* copy = buttons->addButton(QStringLiteral("Kopiuj"), QDialogButtonBox::ActionRole);
        copy->setObjectName(QStringLiteral("copy"));
        // The lambda holds its own copy of the report as shown, which is without the steps typed
        // below.
        connect(copy, &QPushButton::clicked, this, [report] { QApplication::clipboard()->setText(report); });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
        // Has the same effect as OK, so steps typed up to then still reach the log. With the
        // dialog as its context, the timer does nothing once the dialog is gone.
        QTimer::singleShot(kDialogCloseMs, this, &QDialog::accept);
    }
    QString steps() const { return m_steps->text(); }

private:
    QLineEdit* m_steps;
};

// The database's error when e is a connection lost, else nothing.
std::optional<fb::DbError> LostConnectionOf(const std::exception_ptr& e)
{
    try {
        // Rethrowing is how the type behind an exception_ptr is found. A DbError of another kind
        // falls through to nullopt like any other exception, and the match is returned as a copy
        // that outlives the catch.
        std::rethrow_exception(e);
    } catch (const fb::DbError& x) {
        if (x.kind() == fb::ErrorKind::LostConnection) return x;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

// The pointer must hold an exception, since it is rethrown to read it. The text of what() is taken
// as UTF-8, which agrees with the toStdString() in Eureka_Error.
QString DescribeException(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("nieznany wyjątek");
    }
}

TKVX_EUREKA::TKVX_EUREKA(TKVXCore& owner) : m_owner(owner) {}

TKVX_EUREKA::~TKVX_EUREKA()
{
    // Only the active reporter removes the handlers; ending another object leaves them in place.
    if (active() == this) none();
}

TKVX_EUREKA* TKVX_EUREKA::active()
{
    return g_crash.reporter.load();
}

// The embedded database engine guards some of its work with fatal-signal
// handlers of its own, set with sigset(), and afterwards sets the default
// action rather than what was there before: any crash after the first query
// would end the program without its report. The engine's calls reach this
// sigset (the program exports it), which hands such a signal back to the report.
extern "C" __sighandler_t sigset(int sig, __sighandler_t disposition) noexcept
{
    // Only a return to the default action for one of the reported signals is changed; other calls
    // go to the C library unaltered.
    if (disposition == SIG_DFL && reportedSignal(sig)) {
        const struct sigaction action = reporterAction();
        struct sigaction previous = {};
        ::sigaction(sig, &action, &previous);
        // sigset also takes the signal out of the caller's blocked mask, so this replacement has
        // to do the same.
        sigset_t unblocked;
        sigemptyset(&unblocked);
        sigaddset(&unblocked, sig);
        ::sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
        return previous.sa_handler;
    }
    using Sigset = __sighandler_t (*)(int, __sighandler_t);
    // RTLD_NEXT looks past the program's own sigset; a plain lookup could find this function again
    // and call it without end. The result is looked up once and kept.
    static const auto libc = reinterpret_cast<Sigset>(::dlsym(RTLD_NEXT, "sigset"));
    return libc ? libc(sig, disposition) : SIG_ERR;
}

void TKVX_EUREKA::Start()
{
    if (!Eureka_Installed()) {
        m_owner.D->OK_Warning(QStringLiteral("Eureka nie jest zainstalowana"));
        return;
    }
    const TKVX_ConfigAfter& A = m_owner.CFG->A;
    const QString name = A.FileNameNoExt + QStringLiteral("_Log_Error.elf");
    switch (cfg.PathMode) {
    case 1:
        Eureka_log_Path = A.path_exe + name;
        break;
    case 2:
        Eureka_log_Path = myFile->ForceBackslash(myFile->f_MojeDokumenty()) + name;
        break;
    case 3:
        Eureka_log_Path = cfg.UserPath + QStringLiteral("_Log_Error.elf");
        break;
    case 4:
        // An empty path means no log everywhere: AppendToLog returns at once and the signal
        // handler cannot open it, while the error dialog is still shown.
        Eureka_log_Path.clear();
        break;
    // Mode 0 and any number not listed above use the user folder.
    default:
        Eureka_log_Path = A.path_user_folder + name;
        break;
    }
    Eureka_AntiFreze(false, 20);
    // Comes after the path is set, because switching on copies it into g_crash. A later change of
    // Eureka_log_Path reaches the signal handler only through another Eureka_SetActive(true).
    Eureka_SetActive(true);
}

bool TKVX_EUREKA::Eureka_Active() const
{
    return active() == this;
}

// Returns the new state. Calling it with true while already active refreshes the copied names, the
// time offset and the reporting flag but leaves the handlers alone; calling it with false on an
// object that is not active changes nothing.
bool TKVX_EUREKA::Eureka_SetActive(bool s)
{
    if (!s) {
        if (Eureka_Active()) {
            removeHandlers();
            g_crash.reporter = nullptr;
        }
        return false;
    }
    if (!Eureka_Installed()) return false;
    const TKVX_ConfigAfter& A = m_owner.CFG->A;
    const QString program = m_owner.CFG->V.S.AppName.isEmpty() ? A.FileNameNoExt : m_owner.CFG->V.S.AppName;
    copyInto(g_crash.programName, sizeof g_crash.programName, program.toUtf8());
    copyInto(g_crash.logPath, sizeof g_crash.logPath, QFile::encodeName(Eureka_log_Path));
    g_crash.utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    g_crash.root = &m_owner;
    g_crash.reporting.clear();
    // The signal handler can only append, so room is made now: four old reports and the next one
    // make five.
    if (!Eureka_log_Path.isEmpty()) keepLastReports(Eureka_log_Path, kKeptReports - 1);
    if (!Eureka_Active()) {
        // The other reporter has to restore the earlier handlers first; otherwise they would be
        // overwritten in previous and lost.
        if (TKVX_EUREKA* other = active()) other->none();
        installHandlers();
        // Set last: a signal that arrives before this finds no reporter and just takes its default
        // action.
        g_crash.reporter = this;
    }
    return true;
}

void TKVX_EUREKA::none()
{
    Eureka_SetActive(false);
}

void TKVX_EUREKA::Eureka_AntiFreze(bool s, int time)
{
    anti_freeze = s;
    anti_freeze_time = time;
}

void TKVX_EUREKA::Eureka_Error(const QString& ev)
{
    // Thrown inside an event handler, this reaches ReportingApplication::notify and from there the
    // error dialog, the same way as a real error.
    throw std::runtime_error(ev.toStdString());
}

void TKVX_EUREKA::Eureka_LogView()
{
    m_owner.D->TextFileView(Eureka_log_Path, Eureka_log_Path);
}

QString TKVX_EUREKA::ViewConfigHtml() const
{
    // Shows a setting indented and in blue; paths and addresses are escaped because they go into
    // markup.
    const auto value = [](const QString& v) {
        return QStringLiteral("<ind=\"200\"><font color=\"blue\">") + MiniHtml::Escape(v) +
               QStringLiteral("</font><br>");
    };
    QString html = Eureka_Installed() ? QStringLiteral("<b>System raportowania zainstalowany</b><br>")
                                      : QStringLiteral("<b>System raportowania nie zainstalowany</b><br>");
    html += Eureka_Active() ? QStringLiteral("<b>System raportowania załaczony</b><br>")
                            : QStringLiteral("<b>System raportowania wyłaczony</b><br>");
    html += QStringLiteral("<b>Konfiguracja systemu raportowania błędów EUREKA</b><br>");
    QString place;
    switch (cfg.PathMode) {
    case 0:
        place = QStringLiteral("W katalogu danych aplikacji: (") + m_owner.CFG->A.path_user_folder +
                QLatin1Char(')');
        break;
    case 1:
        place = QStringLiteral("W katalogu aplikacji");
        break;
    case 2:
        place = QStringLiteral("W katalogu Moje Dokumenty");
        break;
    case 3:
        place = QStringLiteral("W katalogu użykownika: ") + cfg.UserPath;
        break;
    case 4:
        place = QStringLiteral("Nie zapisuj pliku logu");
        break;
    default:
        break;
    }
    html += QStringLiteral("Lokalizacja pliku logu:") + value(place);
    QString mail;
    switch (cfg.Mail_Mode) {
    case 0:
        mail = QStringLiteral("Nie wysyłaj");
        break;
    case 1:
        mail = QStringLiteral("Wyślij do producenta");
        break;
    case 2:
        mail = QStringLiteral("Wyślij na adres : ") + cfg.Mail_atarget;
        break;
    default:
        break;
    }
    html += QStringLiteral("Wysyłanie raportu pocztą email:") + value(mail);
    if (cfg.Mail_Mode == 2)
        html += QStringLiteral("<ind=\"30\">wyślij z adresu: <font color=\"blue\">") +
                MiniHtml::Escape(cfg.Mail_adress) + QStringLiteral("</font><br>");
    return html + MiniHtml::Escape(Eureka_log_Path);
}

void TKVX_EUREKA::Eureka_ViewConfig()
{
    m_owner.D->OK_Note(ViewConfigHtml());
}

// The skip count depends on the exact nesting of calls: CallStack(0) starts at the caller itself,
// CallStack(1) at the caller's caller. A helper function put in between would shift every result
// by one frame.
QStringList TKVX_EUREKA::CallStack(int skipFrames) const
{
    backward::StackTrace stack;
    stack.load_here(kStackDepth);
    // This function and the loader's own frame.
    stack.skip_n_firsts(size_t(skipFrames) + 2);
    QStringList lines;
    for (const std::string& line : frameLines(stack))
        lines << QString::fromStdString(line);
    return lines;
}

void TKVX_EUREKA::Test1()
{
    m_owner.D->StringListView(QStringLiteral("sss"), CallStack(0));
}

void TKVX_EUREKA::MyCustomData(QStringList& DataFields) const
{
    ListOut out{DataFields};
    writeCustomData(out, m_owner);
}

QString TKVX_EUREKA::ReportText(const QString& error, const QString& steps, const QStringList& stack) const
{
    QStringList lines;
    ListOut out{lines};
    writeHead(out);
    out.line("Błąd: ", error);
    // Appends to the same list that out refers to, so these lines land between the error and the
    // steps.
    MyCustomData(lines);
    if (!steps.isEmpty()) out.line("Kroki: ", steps);
    out.line("Stos wywołań:", "");
    // The empty entry and the last newline leave a blank line after the report, and the next one
    // then starts on a line of its own, as keepLastReports needs.
    lines << stack << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void TKVX_EUREKA::AppendToLog(const QString& report) const
{
    if (Eureka_log_Path.isEmpty()) return;
    // Trims to four before adding, so the log holds five at most after the write.
    keepLastReports(Eureka_log_Path, kKeptReports - 1);
    QFile file(Eureka_log_Path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) file.write(report.toUtf8());
}

void TKVX_EUREKA::ReportException(const QString& message)
{
    // Taken before the dialog opens, so that both texts show the same stack. The frames that threw
    // are already unwound here; what remains is the way the event loop came to notify.
    const QStringList stack = CallStack(1);
    ErrorReportDialog dialog(message, ReportText(message, QString(), stack), Eureka_log_Path);
    dialog.exec();
    // Built a second time because the steps are known only after the dialog closes; nothing is in
    // the log until then.
    AppendToLog(ReportText(message, dialog.steps(), stack));
}

ReportingApplication::ReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Tested before the reporter is looked up, so the user gets this message even with the
        // reports off, and a lost connection leaves no report.
        if (const std::optional<fb::DbError> lost = LostConnectionOf(std::current_exception())) {
            ShowMessage(MessageKind::Warning,
                        QStringLiteral("Operacja nie została wykonana:<br>") + SaveFailureReason(*lost));
            return false;
        }
        TKVX_EUREKA* reporter = TKVX_EUREKA::active();
        // With no reporter the exception goes on to the caller unchanged.
        if (!reporter) throw;
        reporter->ReportException(DescribeException(std::current_exception()));
        // Tells Qt that the event was not handled; the event loop goes on with the next one.
        return false;
    }
}
