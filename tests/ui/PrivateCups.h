#pragma once

#include "support/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A CUPS scheduler of the test's own, as CUPS's own test suite runs one: its configuration, spool
// and logs in a temporary folder, listening only on a socket there, with one PDF queue whose device
// is a file in that folder. No system service or setting is touched; CUPS_SERVER points this
// process's print support at the socket, so it must be set up before anything asks for a printer.
class PrivateCups
{
public:
    static constexpr char Queue[] = "hygo-test";

    PrivateCups() { m_ok = start(); }

    ~PrivateCups()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(ConditionWaitMs))
                m_cupsd.kill();
        }
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    QString outputFile() const { return m_dir.filePath(QStringLiteral("out/print.pdf")); }
    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("log/error_log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // True once no job waits or prints.
    bool idle() const { return run(QStringLiteral("lpstat"), {QStringLiteral("-o")}).trimmed().isEmpty(); }

    // What a command of the print system says, run against this scheduler.
    QString run(const QString &program, const QStringList &arguments, bool *succeeded = nullptr) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The answers are read as text: in one language.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        const bool finished = process.waitForFinished(ConditionWaitMs);
        if (succeeded)
            *succeeded = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return QString::fromLocal8Bit(process.readAll());
    }

private:
    bool start()
    {
        if (!m_dir.isValid())
            return fail(QStringLiteral("no temporary folder"));
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (!QFileInfo::exists(cupsd))
            return fail(QStringLiteral("cupsd is missing: run scripts/install-deps"));
        const QDir base(m_dir.path());
        for (const char *sub : {"spool/temp", "log", "cache", "state", "out"})
            base.mkpath(QString::fromLatin1(sub));
        // Run as root, the scheduler hands the spool to its filters under another user.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                                QFileDevice::ExeGroup);
        const QString socket = base.filePath(QStringLiteral("cups.sock"));
        if (!write(QStringLiteral("cupsd.conf"),
                   QStringLiteral("Listen %1\n"
                                  "LogLevel info\n"
                                  "Browsing No\n"
                                  "DefaultAuthType None\n"
                                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                  "  </Limit>\n</Policy>\n")
                       .arg(socket)) ||
            !write(QStringLiteral("cups-files.conf"),
                   QStringLiteral("FileDevice Yes\nServerRoot %1\nStateDir %1/state\nCacheDir %1/cache\n"
                                  "RequestRoot %1/spool\nTempDir %1/spool/temp\nAccessLog %1/log/access_log\n"
                                  "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                  "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                       .arg(base.path())))
            return fail(QStringLiteral("cannot write the configuration"));
        qputenv("CUPS_SERVER", socket.toLocal8Bit());
        m_cupsd.setWorkingDirectory(base.path());
        m_cupsd.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                              base.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                              base.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(ConditionWaitMs))
            return fail(QStringLiteral("cupsd does not start"));
        // The scheduler is up once it answers on its socket ("scheduler is running"; lpstat exits 0
        // either way).
        bool running = false;
        (void)QTest::qWaitFor(
            [&] {
                const QString state = run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
                running = state.contains(QStringLiteral("scheduler is running"));
                return running || m_cupsd.state() == QProcess::NotRunning;
            },
            ConditionWaitMs);
        if (!running)
            return fail(QStringLiteral("cupsd does not answer: ") + log());
        bool added = false;
        const QString out =
            run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), QString::fromLatin1(Queue), QStringLiteral("-E"), QStringLiteral("-v"),
                 QStringLiteral("file:") + outputFile(), QStringLiteral("-m"),
                 QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")},
                &added);
        return added || fail(QStringLiteral("lpadmin failed: ") + out);
    }

    bool write(const QString &name, const QString &text)
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }

    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    bool m_ok = false;
    QString m_error;
};
