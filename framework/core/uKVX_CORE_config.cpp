/*
 * Fills in the version data and builds the identification texts from it. The texts are made once
 * in SetAppEnv, so SetVer and the HTML colour must be set before it.
 */
#include "core/uKVX_CORE_config.h"

// V is built before S and A, so its constructor may only keep the reference to the owner, not use
// those members.
TKVX_Config::TKVX_Config() : V(*this) {}

TappVersion::TappVersion(TKVX_Config& owner) : m_owner(owner)
{
    S.splash_info = QStringLiteral("velmorsoft");
    S.spalsh_info_c = QStringLiteral("Program chroniony prawem autorskim.");
    ProgramVer = QStringLiteral("Linux / Firebird 3");
}

void TappVersion::SetVer(const QString& appName, int nrV, int nrSV, int nrC)
{
    S.AppName = appName;
    S.nrVersion = nrV;
    S.nrSubVersion = nrSV;
    S.nrCompile = nrC;
}

void TappVersion::SetAppEnv(const QString& user_path, bool as_net)
{
    m_owner.S.path_user_folder = user_path;
    m_owner.A.network = as_net;
    const QString v = QString::number(S.nrVersion);
    const QString s = QString::number(S.nrSubVersion);
    const QString c = QString::number(S.nrCompile);
    // Version 3, 1, 204 gives "3.1.204" here and " 3.1.204" in ProgramId.
    ProgramIDShort = v + QLatin1Char('.') + s + QLatin1Char('.') + c;
    ProgramId = QLatin1Char(' ') + ProgramIDShort;
    ProgramIDhtml = QStringLiteral("<b><font color=\"") + S.HtmlPColor + QStringLiteral("\" >") +
                    QStringLiteral("</font> ") + v + QLatin1Char('.') + s + QStringLiteral(".</b>") + c;
    ProgramIDhtml_full =
        ProgramIDhtml + QStringLiteral("   <font size=\"8\">") + ProgramVer + QStringLiteral("</font>");
}
