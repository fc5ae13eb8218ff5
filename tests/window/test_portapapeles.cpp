// The clipboard guard against another program, on a real X server: what
// another program offers on the clipboard and as the primary selection is
// gone once the mouse moves over the pane. Runs under xvfb-run with xclip.
#include "entorno_ventana.h"

#include <QProcess>

namespace {

// Offers `texto` as the selection `cual` from another process, as xclip does.
void ofrecer(const QString &cual, const QByteArray &texto)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), cual, QStringLiteral("-loops"), QStringLiteral("0")});
    xclip.waitForStarted();
    xclip.write(texto);
    xclip.closeWriteChannel();
    // xclip forks a server for the selection and its first process ends.
    xclip.waitForFinished();
}

QByteArray leer(const QString &cual)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), cual});
    xclip.waitForFinished(5000);
    return xclip.readAllStandardOutput();
}

} // namespace

class TestPortapapeles : public QObject {
    Q_OBJECT
private slots:
    void anotherProgramsClipboardIsEmptied()
    {
        EntornoVentana entorno({{QStringLiteral("explorer.dat"), QByteArray("[a]\r\nuno\r\n")}});
        Frmtrucos &v = entorno.abrir();
        for (const QString &cual : {QStringLiteral("clipboard"), QStringLiteral("primary")}) {
            ofrecer(cual, "de otro programa");
            QTRY_COMPARE(leer(cual), QByteArray("de otro programa"));
            QTest::mouseMove(panel(v)->viewport(), QPoint(30, 30));
            QTest::mouseMove(panel(v)->viewport(), QPoint(40, 35));
            QTRY_COMPARE(leer(cual), QByteArray());
        }
    }
};

QTEST_MAIN(TestPortapapeles)
#include "test_portapapeles.moc"
