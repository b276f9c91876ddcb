/*
 * Starts the setup tool: loads Qt's own texts in Brazilian Portuguese, sets the default layout of
 * TfrmAtualizando before the window exists, and runs the event loop.
 */
#include "JanelaInstalacao.h"
#include "JanelaEspera.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator traducaoQt;
    if (traducaoQt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traducaoQt);
    TfrmAtualizando::defineLayoutPadrao(TfrmAtualizando::Layout::Instalador);
    TForm1 janela;
    janela.show();
    return app.exec();
}
