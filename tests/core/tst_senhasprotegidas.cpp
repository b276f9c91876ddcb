// Passwords of the settings files: sealed with the installation's key, clear ones sealed at the
// next start, unreadable ones reported; the setup tool seals a value for the files written by hand.
#include "ApoioPrincipal.h"
#include "Atualizacao.h"
#include "EscolhaEscola.h"
#include "IniFile.h"
#include "JanelaInstalacao.h"
#include "Mensagens.h"
#include "Principal.h"
#include "SelaSenha.h"
#include "SenhaProtegida.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <sodium.h>

using namespace Apoio;

namespace {

const QString kSecao = QStringLiteral("BASE DE DADOS");

// Points the key at a file for the life of the object (the test run's key afterwards).
class ChaveEm
{
public:
    explicit ChaveEm(const QByteArray &caminho) : m_antes(qgetenv("SORVANTECA_CHAVE"))
    {
        if (caminho.isEmpty())
            qunsetenv("SORVANTECA_CHAVE");
        else
            qputenv("SORVANTECA_CHAVE", caminho);
    }
    ~ChaveEm() { qputenv("SORVANTECA_CHAVE", m_antes); }

private:
    QByteArray m_antes;
};

// A value sealed with a key other than this installation's.
QString seladaComOutraChave(const QTemporaryDir &dir, const QString &senha)
{
    ChaveEm outra(dir.filePath(QStringLiteral("outra.chave")).toUtf8());
    return *SenhaProtegida::protege(senha);
}

QString senhaNoIni(const PastaProgramaTeste &pasta, const QString &chave)
{
    return leIni(pasta.caminho(QStringLiteral("Pele.ini")), kSecao, chave);
}

} // namespace

class TesteSenhasProtegidas : public QObject
{
    Q_OBJECT
private slots:
    void init() { novaExecucao(); }
    void chaveDaInstalacao();
    void senhaClaraSeladaNaEntrada();
    void formaAntigaSeladaDeNovo();
    void senhaIlegivelAvisada();
    void ferramentaSelaUmValor();
};

void TesteSenhasProtegidas::chaveDaInstalacao()
{
    // No key named by the environment: the key lies beside the program, whoever runs it.
    ChaveEm padrao{QByteArray()};
    PastaProgramaTeste pasta;
    QTemporaryDir casaA, casaB;
    const QByteArray casaAntes = qgetenv("HOME"), configAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casaA.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", casaA.filePath(QStringLiteral(".config")).toUtf8());
    const std::optional<QString> selada = SenhaProtegida::protege(QStringLiteral("plovindre"));
    QVERIFY(selada);
    QCOMPARE(SenhaProtegida::arquivoChave(), pasta.caminho(QStringLiteral("instalacao.chave")));
    const QFileInfo chave(pasta.caminho(QStringLiteral("instalacao.chave")));
    QVERIFY(chave.exists());
    QCOMPARE(chave.groupId(), QFileInfo(pasta.caminho()).groupId());
    QVERIFY(!QDir(casaA.path()).exists(QStringLiteral(".config/sorvanteca")));

    // Another user of the workstation (another home) opens the same value.
    qputenv("HOME", casaB.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", casaB.filePath(QStringLiteral(".config")).toUtf8());
    const SenhaProtegida::Lida lida = SenhaProtegida::abre(*selada);
    qputenv("HOME", casaAntes);
    qputenv("XDG_CONFIG_HOME", configAntes);
    if (configAntes.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(lida.forma, SenhaProtegida::Forma::Selada);
    QCOMPARE(lida.senha, QStringLiteral("plovindre"));
}

void TesteSenhasProtegidas::senhaClaraSeladaNaEntrada()
{
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), "[BASE DE DADOS]\nServidor=127.0.0.1\nSenha=Minha senha=clara\n");
    Mensagens::Gravador msgs;
    {
        TF_Principal principal;
        principal.MudaPele();
    }
    QCOMPARE(Contexto().BDSenha, QStringLiteral("Minha senha=clara"));
    const QString gravada = senhaNoIni(pasta, QStringLiteral("Senha"));
    QVERIFY2(gravada.startsWith(QStringLiteral("selado:")), qPrintable(gravada));
    QVERIFY(!pasta.le(QStringLiteral("Pele.ini")).contains("clara"));
    QVERIFY(msgs.textos().isEmpty());

    // The next start reads the sealed value and leaves the file as it is.
    const QByteArray antes = pasta.le(QStringLiteral("Pele.ini"));
    Contexto().reinicia();
    {
        TF_Principal principal;
        principal.MudaPele();
    }
    QCOMPARE(Contexto().BDSenha, QStringLiteral("Minha senha=clara"));
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), antes);
    QVERIFY(msgs.textos().isEmpty());
}

void TesteSenhasProtegidas::formaAntigaSeladaDeNovo()
{
    // Earlier versions sealed with a key of each user, kept in the user's configuration folder,
    // and wrote the base64 text alone: such a value is opened and sealed again.
    QTemporaryDir casa;
    const QByteArray configAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", casa.path().toUtf8());
    QVERIFY(sodium_init() >= 0);
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(k.data(), size_t(k.size()));
    QVERIFY(QDir().mkpath(casa.filePath(QStringLiteral("sorvanteca"))));
    QFile arquivo(casa.filePath(QStringLiteral("sorvanteca/maquina.chave")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(k);
    arquivo.close();
    const QByteArray claro = "antiga#1";
    QByteArray caixa(qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + claro.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(caixa.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(claro.constData()),
                          claro.size(), nonce, reinterpret_cast<const unsigned char *>(k.constData()));

    IniFile ini(QDir(casa.path()).filePath(QStringLiteral("Pele.ini")));
    ini.escreve(kSecao, QStringLiteral("Senha"), QString::fromLatin1(caixa.toBase64()));
    bool mudou = false;
    const SenhaProtegida::Lida lida = SenhaProtegida::leDoIni(ini, kSecao, QStringLiteral("Senha"), &mudou);
    qputenv("XDG_CONFIG_HOME", configAntes);
    if (configAntes.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(lida.senha, QStringLiteral("antiga#1"));
    QVERIFY(mudou);
    const QString nova = ini.le(kSecao, QStringLiteral("Senha"));
    QVERIFY(nova.startsWith(QStringLiteral("selado:")));
    QCOMPARE(SenhaProtegida::desprotege(nova), QStringLiteral("antiga#1"));
}

void TesteSenhasProtegidas::senhaIlegivelAvisada()
{
    QTemporaryDir dir;
    const QString ilegivel = seladaComOutraChave(dir, QStringLiteral("segredo"));
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    const QByteArray pele = QStringLiteral("[Skin]\nSkin=none\n[BASE DE DADOS]\nServidor=127.0.0.1\nDatabase=escola\n"
                                           "Porta=3306\nUsuario=root\nSenha=%1\nBackup=Não\nServer=127.0.0.1\n"
                                           "DataBase=escola\nUserID=root\nPassword=%1\n")
                                .arg(ilegivel)
                                .toUtf8();
    pasta.escreve(QStringLiteral("Pele.ini"), pele);

    // The main program: the message names Pele.ini and the key; the file is kept as it is.
    Mensagens::Gravador msgs;
    {
        TF_Principal principal;
        principal.MudaPele();
    }
    QCOMPARE(msgs.textos().size(), 1);
    QCOMPARE(msgs.tipos().value(0), Mensagens::Tipo::Erro);
    QVERIFY2(msgs.ultimo().startsWith(QStringLiteral("A senha protegida em Pele.ini ([BASE DE DADOS] Senha) não pode ser "
                                                     "aberta com a chave desta instalação (")
                                      + SenhaProtegida::arquivoChave()),
             qPrintable(msgs.ultimo()));
    QCOMPARE(Contexto().BDSenha, QString());
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), pele);

    // The setup tool: the same message for its key; the password edit stays empty.
    msgs.limpa();
    {
        TForm1 brotaven;
        brotaven.LeConfiguracao();
        QCOMPARE(brotaven.Edit4->text(), QString());
    }
    QCOMPARE(msgs.textos().size(), 1);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("A senha protegida em Pele.ini ([BASE DE DADOS] Password) não pode ser aberta")));
    QCOMPARE(pasta.le(QStringLiteral("Pele.ini")), pele);

    // A school profile of Configura.cfg: "Acesso" says so and the window stays.
    msgs.limpa();
    pasta.escreve(QStringLiteral("Configura.cfg"),
                  QStringLiteral("#Escola A\nsrv-a\nescola_a\n3306\nsecretaria\n%1\n").arg(ilegivel).toUtf8());
    Contexto().BDServidor = QStringLiteral("antes");
    Tf_Escola escolha;
    escolha.show();
    escolha.ListBox1->setCurrentRow(0);
    QTest::mouseClick(escolha.Button1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{SenhaProtegida::mensagemIlegivel(QStringLiteral("Configura.cfg (escola Escola A)"))});
    QVERIFY(escolha.isVisible());
    QCOMPARE(Contexto().BDServidor, QStringLiteral("antes"));
}

void TesteSenhasProtegidas::ferramentaSelaUmValor()
{
    PastaProgramaTeste pasta;
    pasta.copiaEntregues();
    pasta.escreve(QStringLiteral("Pele.ini"), "[Skin]\nSkin=none\n");
    Mensagens::Gravador msgs;
    TForm1 brotaven;
    brotaven.show();

    // "Proteger senha..." opens the window; an empty password is refused, a typed one sealed.
    QString selada;
    bool viu = false;
    QTimer::singleShot(0, this, [&] {
        auto *janela = brotaven.findChild<TF_SelaSenha *>();
        viu = janela && janela->isVisible();
        if (!janela)
            return;
        QTest::mouseClick(janela->BtProteger, Qt::LeftButton);
        QCOMPARE(msgs.ultimo(), QStringLiteral("Digite a senha a proteger."));
        QCOMPARE(janela->EditProtegido->text(), QString());
        QTest::keyClicks(janela->EditSenha, QStringLiteral("Ftp#Senha 1"));
        QTest::mouseClick(janela->BtProteger, Qt::LeftButton);
        selada = janela->EditProtegido->text();
        QVERIFY(janela->BtCopiar->isEnabled());
        QTest::mouseClick(janela->BtFechar, Qt::LeftButton);
    });
    QTest::mouseClick(brotaven.Button3, Qt::LeftButton);
    QVERIFY(viu);
    QVERIFY2(selada.startsWith(QStringLiteral("selado:")), qPrintable(selada));
    QVERIFY(!selada.contains(QStringLiteral("Ftp#Senha")));
    QCOMPARE(SenhaProtegida::desprotege(selada), QStringLiteral("Ftp#Senha 1"));

    // The sealed value serves where a password is written by hand: a profile of Configura.cfg
    // and the FTP password of padroes.ini.
    const QList<PerfilEscola> perfis =
        lePerfisEscola(QStringLiteral("#Escola B\nsrv-b\nescola_b\n3307\ndiretor\n%1\n").arg(selada).toUtf8());
    QCOMPARE(perfis.size(), 1);
    QCOMPARE(perfis.first().senha, QStringLiteral("Ftp#Senha 1"));
    QVERIFY(escreveIni(pasta.caminho(QStringLiteral("padroes.ini")), QStringLiteral("Atualizacao"),
                       QStringLiteral("SenhaFTP"), selada));
    QCOMPARE(Atualizacao::leConfiguracao().senha, QStringLiteral("Ftp#Senha 1"));
}

QTEST_MAIN(TesteSenhasProtegidas)
#include "tst_senhasprotegidas.moc"
