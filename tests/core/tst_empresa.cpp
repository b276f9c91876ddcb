/*
 * Opens the school's record window on a test database, fills it in, closes it and then reads the
 * table tempresa with SQL to see what was stored. Closing the window is what saves, so the tests
 * go through close() or the close button, and a refused write must keep the window open. Each test
 * has its own BancoTeste and gives the window that connection's name, while the Contexto shared by
 * the program is reset before each test. The last test reaches the window through the main menu
 * and checks what the main window shows afterwards.
 */
#include "BancoTeste.h"
#include "Conexao.h"
#include "Contexto.h"
#include "Empresa.h"
#include "Ganchos.h"
#include "JanelasCore.h"
#include "Ligacoes.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "Principal.h"
#include "RegistroJanelas.h"
#include "EditData.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// A picture file of the size asked: a small bitmap padded with zeros (the reader ignores them).
QString arquivoImagem(const QTemporaryDir &dir, const QString &nome, qint64 tamanho = 0, QSize lado = {20, 10})
{
    QImage img(lado, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray dados;
    QBuffer buf(&dados);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    // The size asked is that of the whole file, not of the padding. A size smaller than the
    // bitmap, such as the default 0, leaves the file as it was saved.
    if (tamanho > dados.size())
        dados.append(QByteArray(int(tamanho - dados.size()), '\0'));
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    // The data is sure to be on disk when f is destroyed at the return, before a caller opens the
    // file or asks its size.
    f.write(dados);
    return caminho;
}

// Replaces the whole content by key presses and not by setText, so the field handles each
// character as it does for a user.
void digita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

} // namespace

class TesteEmpresa : public QObject
{
    Q_OBJECT
private slots:
    // When this check fails Qt Test runs none of the tests, so a missing server gives one failure
    // and not one per test.
    void initTestCase() { QVERIFY(ServidorTeste::disponivel()); }
    void init() { Contexto().reinicia(); }

    void gravaELeDeVolta();
    void telefoneOitoOuNoveDigitos_data();
    void telefoneOitoOuNoveDigitos();
    void tabelaVaziaGravaSoODigitado();
    void limiteDasImagens_data();
    void limiteDasImagens();
    void gravacaoRecusadaMantemJanela();
    void pastaFotos_data();
    void pastaFotos();
    void abertaPeloMenuPrincipal();
};

void TesteEmpresa::gravaELeDeVolta()
{
    BancoTeste banco;
    QTemporaryDir dir;
    const QString logo = arquivoImagem(dir, QStringLiteral("logo.bmp"), 0, {24, 12});
    {
        // The window lives in its own block, so it has been closed and destroyed before the table
        // is read.
        TF_Empresa1 w(nullptr, banco.nomeConexao());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // the row of the setup scripts has no size: the usual one is shown (and written)
        QCOMPARE(w.RxSpinEdit1->value(), 170);
        QCOMPARE(w.RxSpinEdit2->value(), 187);
        digita(w.findChild<QLineEdit *>(QStringLiteral("Empresa")), QStringLiteral("ESCOLA MUNICIPAL JOÃO"));
        digita(w.findChild<QLineEdit *>(QStringLiteral("Cep")), QStringLiteral("12345678"));
        // Ten digits are one short of a full phone. The field must neither refuse nor complete
        // them: 011 is the area code and the rest is stored as 3333-444.
        digita(w.findChild<QLineEdit *>(QStringLiteral("Telefone")), QStringLiteral("0113333444"));
        digita(w.findChild<QLineEdit *>(QStringLiteral("Cabecalho1")), QStringLiteral("PREFEITURA MUNICIPAL"));
        // a header line of fifty characters shows whole
        for (const char *c : {"Cabecalho1", "Cabecalho2", "Cabecalho3"}) {
            auto *e = w.findChild<QLineEdit *>(QLatin1String(c));
            QVERIFY2(e->fontMetrics().horizontalAdvance(
                         QStringLiteral("PREFEITURA MUNICIPAL DE VILA SERENA - SEC. EDUCAÇÃO"))
                         < e->width() - 8,
                     c);
        }
        digita(w.findChild<QLineEdit *>(QStringLiteral("Diretor")), QStringLiteral("MARIA DA SILVA"));
        w.findChild<TXDBDateEdit *>(QStringLiteral("datacenso"))->setData(QDate(2026, 5, 27));
        QVERIFY(w.CarregaImagem(QStringLiteral("logo"), logo));
        QVERIFY(!w.DBImage1->pixmap().isNull());
        w.RxSpinEdit1->setValue(200);
        // One height and one width serve both pictures, so a change in the spin box must resize
        // the two at once, before anything is saved.
        QCOMPARE(w.DBImage1->height(), 200);
        QCOMPARE(w.DBImage2->height(), 200);
        QCOMPARE(w.DBImage1->width(), 187);
        w.BtFechar->click();
        QVERIFY(!w.isVisible());
    }
    // Still one row: the window has updated the existing record and not inserted a second one.
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tempresa")).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Empresa from tempresa")).toString(), QStringLiteral("ESCOLA MUNICIPAL JOÃO"));
    QCOMPARE(banco.valor(QStringLiteral("select Cep from tempresa")).toString(), QStringLiteral("12.345-678"));
    QCOMPARE(banco.valor(QStringLiteral("select Telefone from tempresa")).toString(), QStringLiteral("(011)3333-444"));
    QCOMPARE(banco.valor(QStringLiteral("select Cabecalho1 from tempresa")).toString(), QStringLiteral("PREFEITURA MUNICIPAL"));
    QCOMPARE(banco.valor(QStringLiteral("select datacenso from tempresa")).toDate(), QDate(2026, 5, 27));
    QCOMPARE(banco.valor(QStringLiteral("select Altura from tempresa")).toInt(), 200);
    QCOMPARE(banco.valor(QStringLiteral("select Largura from tempresa")).toInt(), 187);
    // No right-hand logo was loaded, so its column must hold NULL and not an empty picture.
    QVERIFY(banco.valor(QStringLiteral("select logodireita from tempresa")).isNull());
    // the logo is stored as a bitmap that reads back as the picture loaded
    const QByteArray blob = banco.valor(QStringLiteral("select logo from tempresa")).toByteArray();
    // BM is the signature a bitmap file starts with.
    QVERIFY(blob.startsWith("BM"));
    const QImage lida = QImage::fromData(blob);
    QCOMPARE(lida.size(), QSize(24, 12));
    QCOMPARE(QColor(lida.pixel(3, 3)), QColor(Qt::red));
    // what the settings window does not edit is kept
    QCOMPARE(banco.valor(QStringLiteral("select Media from tempresa")).toDouble(), 5.0);

    // a second opening shows what was stored
    TF_Empresa1 w(nullptr, banco.nomeConexao());
    w.show();
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Empresa"))->text(), QStringLiteral("ESCOLA MUNICIPAL JOÃO"));
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("Cep"))->text(), QStringLiteral("12.345-678"));
    QCOMPARE(w.findChild<TXDBDateEdit *>(QStringLiteral("datacenso"))->Data(), QDate(2026, 5, 27));
    QCOMPARE(w.RxSpinEdit1->value(), 200);
    QCOMPARE(w.DBImage1->pixmap().size(), QSize(24, 12));
    QVERIFY(w.DBImage2->pixmap().isNull());
    // clearing a picture empties its column
    w.LimpaImagem(QStringLiteral("logo"));
    // The cleared picture reaches the table through the same save on closing as the other fields.
    w.close();
    QVERIFY(banco.valor(QStringLiteral("select logo from tempresa")).isNull());
}

// On an empty table only what was entered may be written. The sizes matter most here: on an
// existing row the usual width of 187 is stored even if nobody changes it, while on a new record
// both stay NULL.
void TesteEmpresa::tabelaVaziaGravaSoODigitado()
{
    BancoTeste banco;
    QVERIFY(banco.exec(QStringLiteral("delete from tempresa")));
    TF_Empresa1 w(nullptr, banco.nomeConexao());
    w.show();
    QVERIFY(w.NovoRegistro());
    w.findChild<QLineEdit *>(QStringLiteral("Empresa"))->setText(QStringLiteral("NOVA ESCOLA"));
    w.close();
    QVERIFY(!w.isVisible());
    QCOMPARE(banco.valor(QStringLiteral("select count(*) from tempresa")).toInt(), 1);
    QCOMPARE(banco.valor(QStringLiteral("select Empresa from tempresa")).toString(), QStringLiteral("NOVA ESCOLA"));
    for (const char *c : {"Cep", "Cabecalho1", "Altura", "Largura", "logo", "datacenso"})
        QVERIFY2(banco.valor(QStringLiteral("select %1 from tempresa").arg(QLatin1String(c))).isNull(), c);
}

// The phone takes eight or nine digits after the area code; a stored value is shown and written
// back as it is until it is edited.
void TesteEmpresa::telefoneOitoOuNoveDigitos_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("teclas"); // typed over the whole field; null: not edited
    QTest::addColumn<QString>("apaga");  // typed at the end of the field
    QTest::addColumn<QString>("gravado");
    // The digits after the three of the area code decide the grouping: eight give 3333-4444, and
    // nine, in the next row, give 98888-7777.
    QTest::newRow("fixo") << QString() << "01133334444" << QString() << "(011)3333-4444";
    QTest::newRow("celular") << QString() << "011988887777" << QString() << "(011)98888-7777";
    QTest::newRow("separadores e letra digitados")
        << QString() << "(011) 9888a8-7777" << QString() << "(011)98888-7777";
    // Thirteen digits are typed and the field holds twelve, so the last 6 is dropped and the
    // others stay in place.
    QTest::newRow("digito a mais cai") << QString() << "0119888877776" << QString() << "(011)98888-7777";
    // Opening and closing must not reformat or reject an old value, even one that is too short.
    QTest::newRow("guardado incompleto fica") << "(011)3333-444" << QString() << QString() << "(011)3333-444";
    QTest::newRow("guardado de celular fica") << "(011)98888-7777" << QString() << QString() << "(011)98888-7777";
    // \b is typed as Backspace. It removes the last 7, and the eight digits left are grouped
    // again: 98888-777 becomes 9888-8777.
    QTest::newRow("celular apagado vira fixo") << "(011)98888-7777" << QString() << "\b"
                                               << "(011)9888-8777";
}

void TesteEmpresa::telefoneOitoOuNoveDigitos()
{
    QFETCH(QString, guardado);
    QFETCH(QString, teclas);
    QFETCH(QString, apaga);
    QFETCH(QString, gravado);
    BancoTeste banco;
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("update tempresa set Telefone = :t"));
    // A null QVariant is bound as SQL NULL, which makes the row start with no phone at all.
    q.bindValue(QStringLiteral(":t"), guardado.isNull() ? QVariant() : QVariant(guardado));
    QVERIFY(q.exec());
    {
        TF_Empresa1 w(nullptr, banco.nomeConexao());
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto *e = w.findChild<QLineEdit *>(QStringLiteral("Telefone"));
        QCOMPARE(e->text(), guardado.isNull() ? QString() : guardado);
        // Null and empty differ here: a null text leaves the field alone, so the row tests a value
        // that nobody edited.
        if (!teclas.isNull())
            digita(e, teclas);
        if (!apaga.isNull()) {
            e->setFocus();
            // End drops any selection and puts the cursor after the last digit, so the Backspace
            // removes one digit and not the whole phone.
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, apaga);
        }
        // The text is already in its final form before closing; the query below confirms that the
        // same text was stored.
        QCOMPARE(e->text(), gravado);
        w.BtFechar->click();
        QVERIFY(!w.isVisible());
    }
    QCOMPARE(banco.valor(QStringLiteral("select Telefone from tempresa")).toString(), gravado);
}

void TesteEmpresa::limiteDasImagens_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QString>("mensagem"); // empty: accepted
    const QString m30 = QStringLiteral("A resolução da imagem é muito grande. \rConsidere utilizar imagens até 30 kb");
    const QString m300 = QStringLiteral("A resolução da imagem é muito grande. \rConsidere utilizar imagens até 300 kb");
    // The limits are inclusive and are tested one byte apart: 100000 is accepted and 100001
    // refused. The timbre columns allow more, up to 307200 bytes, which is 300 times 1024.
    QTest::newRow("logo no limite") << "logo" << qint64(100000) << QString();
    QTest::newRow("logo acima") << "logo" << qint64(100001) << m30;
    QTest::newRow("assinatura acima") << "as_dalvo" << qint64(100001) << m30;
    QTest::newRow("timbre acima de 100000") << "timbre" << qint64(200000) << QString();
    QTest::newRow("timbre no limite") << "timbre2" << qint64(307200) << QString();
    QTest::newRow("timbre acima") << "timbre" << qint64(307201) << m300;
}

void TesteEmpresa::limiteDasImagens()
{
    QFETCH(QString, coluna);
    QFETCH(qint64, tamanho);
    QFETCH(QString, mensagem);
    BancoTeste banco;
    QTemporaryDir dir;
    const QString arquivo = arquivoImagem(dir, QStringLiteral("img.bmp"), tamanho);
    // Checks the helper itself: if the padding were a byte off, the rows at the limit would prove
    // nothing.
    QCOMPARE(QFileInfo(arquivo).size(), tamanho);
    Mensagens::Gravador msgs;
    TF_Empresa1 w(nullptr, banco.nomeConexao());
    w.show();
    // The return value tells whether the picture was taken. A refused one must give the message,
    // and an accepted one must leave the recorder with none.
    QCOMPARE(w.CarregaImagem(coluna, arquivo), mensagem.isEmpty());
    QCOMPARE(msgs.ultimo(), mensagem);
    w.close();
    // Read after closing: a refused picture must leave the column NULL even though the rest of the
    // record has been saved.
    QCOMPARE(banco.valor(QStringLiteral("select %1 is not null from tempresa").arg(coluna)).toBool(), mensagem.isEmpty());
}

void TesteEmpresa::gravacaoRecusadaMantemJanela()
{
    BancoTeste banco;
    // The trigger makes the server reject each update of the table with a text of its own, which
    // has to reach the user inside the message.
    QVERIFY(banco.exec(QStringLiteral("CREATE TRIGGER recusa BEFORE UPDATE ON tempresa FOR EACH ROW "
                                      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Escola bloqueada pela secretária'")));
    Mensagens::Gravador msgs;
    TF_Empresa1 w(nullptr, banco.nomeConexao());
    w.show();
    auto *empresa = w.findChild<QLineEdit *>(QStringLiteral("Empresa"));
    empresa->setText(QStringLiteral("ESCOLA DIGITADA"));
    w.close();
    // The close was refused together with the write. If the window had gone, the typed text would
    // be lost with it.
    QVERIFY(w.isVisible());
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("Escola bloqueada pela secretária")), qPrintable(msgs.ultimo()));
    QCOMPARE(empresa->text(), QStringLiteral("ESCOLA DIGITADA"));
    QVERIFY(banco.valor(QStringLiteral("select Empresa from tempresa")).isNull());

    QVERIFY(banco.exec(QStringLiteral("DROP TRIGGER recusa")));
    // Emptied so that the check below sees only messages of the second attempt.
    msgs.limpa();
    // The same window is closed again without retyping, so the failed attempt must have kept the
    // change pending and not marked it as saved.
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(banco.valor(QStringLiteral("select Empresa from tempresa")).toString(), QStringLiteral("ESCOLA DIGITADA"));
}

void TesteEmpresa::pastaFotos_data()
{
    QTest::addColumn<QString>("caminho"); // "NULL": no value
    QTest::addColumn<bool>("doPrograma");
    QTest::newRow("nulo") << "NULL" << true;
    QTest::newRow("vazio") << "" << true;
    QTest::newRow("brancos") << "   " << true;
    QTest::newRow("definido") << "/srv/escola/fotos/" << false;
}

void TesteEmpresa::pastaFotos()
{
    QFETCH(QString, caminho);
    QFETCH(bool, doPrograma);
    BancoTeste banco;
    // Sets up a program folder for the test. It is created before the expected path is worked out,
    // because Pasta::noPrograma depends on it.
    PastaProgramaTeste programa;
    QSqlQuery q(banco.db());
    q.prepare(QStringLiteral("update tempresa set CaminhoFotos = :c"));
    // The word NULL in the data row stands for a column without a value, so that it can be told
    // from the row with an empty text.
    q.bindValue(QStringLiteral(":c"), caminho == QLatin1String("NULL") ? QVariant() : QVariant(caminho));
    QVERIFY(q.exec());
    // Null, empty and blank paths count as not set and lead to the imagens folder of the program.
    // A path that is set is used exactly as stored, final slash included.
    const QString esperado = doPrograma ? Pasta::noPrograma(QStringLiteral("imagens")) : caminho;
    QCOMPARE(PastaFotosEscola(banco.nomeConexao()), esperado);
    QVERIFY(esperado.startsWith(doPrograma ? programa.caminho() : caminho));
    // closing the school record sets the photo folder of the run
    Contexto().PastaFotos = QStringLiteral("antiga");
    TF_Empresa1 w(nullptr, banco.nomeConexao());
    w.show();
    w.close();
    // The value put in before, "antiga", must be gone: closing replaces the folder even when no
    // field of the record was changed.
    QCOMPARE(Contexto().PastaFotos, esperado);
}

void TesteEmpresa::abertaPeloMenuPrincipal()
{
    BancoTeste banco;
    PastaProgramaTeste pasta;
    // The registry of windows and the hooks of the main window are shared by the whole program, so
    // they are emptied first and hold only what is registered below.
    RegistroJanelas::limpa();
    GanchosPrincipal() = TGanchosPrincipal();
    TF_Principal principal;
    QSqlDatabase db = principal.ADConnection();
    // The main window has its own connection, which is pointed at the test database. It must be
    // open before the windows are registered and the menu updated, since the menu entry is
    // expected to be enabled.
    Conexao::configura(db, banco.parametros());
    QVERIFY(db.open());
    LigaModulosPrincipais();
    RegistraJanelasCore();
    principal.atualizaDisponiveis();
    Contexto().AnoBase = 2026;
    // Sizes of zero count as not set: the logos are expected at the usual size below and must not
    // vanish.
    QVERIFY(banco.exec(QStringLiteral("update tempresa set Altura = 0, Largura = 0, Cabecalho1 = 'ANTIGO'")));

    bool abriu = false;
    // Queued before the menu is used because trigger() does not return while the window is open.
    // The function runs in the event loop of that window, types into it and closes it, which lets
    // the test go on.
    QTimer::singleShot(0, this, [&abriu] {
        abriu = F_Empresa1 && F_Empresa1->isVisible();
        // Without a window there is nothing to type into; abriu stays false and the check after
        // the trigger reports it.
        if (!F_Empresa1)
            return;
        F_Empresa1->findChild<QLineEdit *>(QStringLiteral("Cabecalho1"))->setText(QStringLiteral("NOVO CABEÇALHO"));
        F_Empresa1->close();
    });
    QAction *menu = principal.acao({QStringLiteral("Configurações"), QStringLiteral("Dados da Empresa")});
    QVERIFY(menu && menu->isEnabled());
    menu->trigger();
    QVERIFY(abriu);
    QCOMPARE(principal.textoPainel(1), QStringLiteral("Ano Base - 2026"));
    // the logos of the main window at 60 per cent of 187 by 170
    auto *logo = principal.findChild<QLabel *>(QStringLiteral("logo"));
    // 187 times 0.6 is 112.2, shown as 112, and 170 times 0.6 is exactly 102.
    QCOMPARE(logo->size(), QSize(112, 102));
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("logodireita"))->size(), QSize(112, 102));
    QCOMPARE(principal.findChild<QLabel *>(QStringLiteral("Cabecalho1"))->text(), QStringLiteral("NOVO CABEÇALHO"));
    // The record opened from the menu has no photo folder set, so closing it puts the program's
    // own imagens folder in Contexto.
    QCOMPARE(Contexto().PastaFotos, Pasta::noPrograma(QStringLiteral("imagens")));
    // Closed by hand while the test database still exists; banco was declared first and is
    // destroyed last.
    db.close();
}

QTEST_MAIN(TesteEmpresa)
#include "tst_empresa.moc"
