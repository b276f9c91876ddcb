#pragma once
// Shared helpers of the main-program tests: a database user with a password, the Pele.ini
// that points the program at the test database, and the driving of the login window.
#include "BancoTeste.h"
#include "Contexto.h"
#include "Ganchos.h"
#include "RegistroJanelas.h"
#include "Senha.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QTest>

namespace Apoio {

// A user of the test server that only reaches the test database, with a password.
inline QString criaUsuarioBanco(const BancoTeste &banco, const QString &senha)
{
    const QString usuario = QStringLiteral("u") + banco.nome();
    banco.exec(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%' IDENTIFIED BY '%2'").arg(usuario, senha));
    banco.exec(QStringLiteral("GRANT ALL ON %1.* TO '%2'@'%'").arg(banco.nome(), usuario));
    return usuario;
}

inline QByteArray peleIni(const BancoTeste &banco, const QString &usuario, const QString &senha, const QString &extra = {})
{
    return QStringLiteral("[Skin]\nSkin=\n\n[BASE DE DADOS]\nServidor=127.0.0.1\nDatabase=%1\nPorta=%2\nUsuario=%3\n"
                          "Senha=%4\nBackup=Não\n%5")
        .arg(banco.nome())
        .arg(ServidorTeste::parametros().porta)
        .arg(usuario, senha, extra)
        .toUtf8();
}

// The program folder of a test: the delivered files, and a Pele.ini that reaches the test
// database through a user with this password ("Backup" as given).
inline void apontaParaBanco(const BancoTeste &banco, const PastaProgramaTeste &pasta, const QString &senha,
                            const QString &backup = QStringLiteral("Não"))
{
    pasta.copiaEntregues();
    const QString usuario = criaUsuarioBanco(banco, senha);
    QByteArray ini = peleIni(banco, usuario, senha);
    ini.replace(QStringLiteral("Backup=Não").toUtf8(), (QStringLiteral("Backup=") + backup).toUtf8());
    pasta.escreve(QStringLiteral("Pele.ini"), ini);
}

// The login window now shown, if any.
inline TF_Senha *janelaSenha()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TF_Senha *>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// Types a user and a password into the login window and presses "&Confirmar".
inline void confirma(TF_Senha *s, const QString &usuario, const QString &senha)
{
    auto *edUsuario = s->findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *edSenha = s->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    edUsuario->clear();
    QTest::keyClicks(edUsuario, usuario);
    edSenha->setText(senha);
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("BitBtn3")), Qt::LeftButton);
}

// Runs the function on the login window as soon as it shows; tries are made in order.
inline void quandoSenha(std::function<void(TF_Senha *)> f, bool *viu = nullptr)
{
    QTimer::singleShot(0, qApp, [f = std::move(f), viu] {
        TF_Senha *s = janelaSenha();
        if (viu)
            *viu = s != nullptr;
        if (s)
            f(s);
    });
}

// A new run: nothing of the previous test left in the context, hooks or registry.
inline void novaExecucao()
{
    Contexto().reinicia();
    TF_Senha::zeraTentativas();
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
}

inline QVariant valor(const BancoTeste &banco, const QString &sql) { return banco.valor(sql); }

} // namespace Apoio
