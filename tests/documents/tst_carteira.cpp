// The student cards: whose enrolments make the cards, the two panels of each card and the cards
// down the page, the photo box, the window's two modes and its messages, and a PDF read back.
#include "../grades/ApoioNotas.h"
#include "ApoioConsulta.h"
#include "ApoioImpressao.h"
#include "Carteira.h"
#include "CarteiraImpressa.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;
using CarteiraImpressa::Escolha;

namespace {
// Checks the student cards at three levels against one small set of rows: the enrolment query
// alone, the items the report lays out on its pages, and the window that leads to both. init()
// rebuilds the rows before every run, so a test may change them freely. The report tests hand the
// list from matriculas(), or one built by hand, to cartoes() and then inspect each drawn item's
// id, row, page and rectangle in millimetres. The window test reaches the same items through its
// buttons and also reads the recorded messages.
const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

// The texts of one id, card by card (one entry per row, "" where the row drew nothing).
QStringList porCartao(const QList<Relatorio::Desenhado> &itens, const QString &id, int cartoes)
{
    // Every entry starts as a null string, which compares equal to "", so a card without the item
    // and a card with an empty text look the same to the callers.
    QStringList r(cartoes);
    // Rows count from 0. An item outside 0..cartoes-1 is dropped without notice, so callers must
    // check the number of cards separately; if an id occurs twice in one row, the later text wins.
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == id && d.linha >= 0 && d.linha < cartoes)
            r[d.linha] = d.texto;
    return r;
}
} // namespace

// Qt Test runs the private slots in the order declared, apart from the specially named ones:
// initTestCase() and cleanupTestCase() run once around them all, and init() before each test
// function and again before each data row.
class TesteCarteira : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Paired with matriculas() by the _data suffix alone; renaming one without the other leaves
    // the QFETCH calls without their columns.
    void matriculas_data();
    void matriculas();
    void cartoes();
    void cartoesAoLongoDasPaginas();
    void fotosEmArquivo();
    void pdf();
    void janela();

private:
    // Created in initTestCase() and released in cleanupTestCase(), so it is null outside that
    // span.
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteCarteira::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // Registers the named connection that janela() later passes to the window.
    m_banco->outraConexao(ConexaoTeste);
}

void TesteCarteira::cleanupTestCase()
{
    // The dialog goes first, while the connection it reads still exists; the pointer is then
    // cleared so that nothing can reach the deleted object.
    delete F_Consulta;
    F_Consulta = nullptr;
    m_banco.reset();
    // Comes last because Qt expects no open query or database handle on a connection when its name
    // is removed.
    QSqlDatabase::removeDatabase(ConexaoTeste);
}

void TesteCarteira::init()
{
    Contexto().reinicia();
    // janela() never states a year, while the other tests pass 2022 themselves, so this must agree
    // with the enrolments inserted below.
    Contexto().AnoBase = 2022;
    // Emptying tempresa also drops the photo folder set by fotosEmArquivo(), so the tests after it
    // start without one.
    for (const char *t : {"taluno", "tturma", "tturmaano", "tmatricula1", "tempresa"})
        QVERIFY(m_banco->exec(QStringLiteral("delete from %1").arg(QLatin1String(t))));
    // BRUNO is enrolled before ANA, so the expected order ANA, BRUNO, CARLA can't come from the
    // order of insertion. ANA's first enrolment has Ativo 'T' and is still expected among the
    // cards. Class 000003 exists in 2022 but has no enrolment, which gives the empty class.
    QVERIFY(executa(
        *m_banco,
        {"insert into tempresa (Empresa, Cabecalho1, Cabecalho2) values "
         "('ESCOLA MUNICIPAL TESTE', 'PREFEITURA MUNICIPAL DE TESTE', 'SECRETARIA DE EDUCAÇÃO')",
         "insert into tturma (Codigo, Descricao, Serie) values ('000001', '6º ANO A', '006'), "
         "('000002', '7º ANO B', '007'), ('000003', '8º ANO C', '008')",
         "insert into tturmaano (ano, turma, turno) values (2022, '000001', 'Manhã'), (2022, '000002', 'Tarde'), "
         "(2022, '000003', 'Manhã')",
         // ANA with a stored picture, BRUNO without photo nor district, CARLA with the path of a
         // picture file that is not there, DIEGO enrolled only in another year
         "insert into taluno (Codigo, Aluno, DataNasc, Endereco, Bairro, Cidade, Estado, Cep, Telefone, Pai, Mae, "
         "Naturalidade) values "
         "('000001', 'ANA', '2010-03-05', 'RUA A, 10', 'CENTRO', 'PORTO', 'BA', '40000-000', '7133330000', "
         "'JOSÉ', 'MARIA', 'SALVADOR'), "
         "('000002', 'BRUNO', '2011-12-31', 'RUA B, 20', null, 'PORTO', 'BA', null, null, null, 'JOANA', null), "
         "('000003', 'CARLA', '2010-07-01', null, null, null, null, null, null, null, null, null), "
         "('000004', 'DIEGO', '2009-01-01', null, null, null, null, null, null, null, null, null)",
         "update taluno set foto = '/nao/existe/foto-carla.png' where Codigo = '000003'",
         "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, Ativo) values "
         "('000002', 'BRUNO', '000001', '6º ANO A', 2022, 'A'), ('000001', 'ANA', '000001', '6º ANO A', 2022, 'T'), "
         "('000003', 'CARLA', '000001', '6º ANO A', 2022, 'A'), ('000001', 'ANA', '000002', '7º ANO B', 2022, 'A'), "
         "('000004', 'DIEGO', '000001', '6º ANO A', 2021, 'A')"}));
    QSqlQuery q(m_banco->db());
    q.prepare(QStringLiteral("update taluno set foto = :foto where Codigo = '000001'"));
    // The picture is bound as bytes because binary data can't be written into the SQL text above;
    // CARLA's path, being plain text, can.
    q.bindValue(QStringLiteral(":foto"), ApoioImpressao::png(30, 40));
    QVERIFY(q.exec());
}

void TesteCarteira::matriculas_data()
{
    QTest::addColumn<bool>("turma");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("cartoes"); // name / class / student code of each card
    QTest::newRow("turma") << true << "000001"
                           << QStringList{"ANA/6º ANO A/000001", "BRUNO/6º ANO A/000002", "CARLA/6º ANO A/000003"};
    // One card per enrolment, not per student: ANA's two classes in 2022 give two entries with the
    // same code.
    QTest::newRow("aluno matriculado duas vezes")
        << false << "000001" << QStringList{"ANA/6º ANO A/000001", "ANA/7º ANO B/000001"};
    // DIEGO's only enrolment is from 2021 and the query asks for 2022, so the list is empty
    // although the student exists.
    QTest::newRow("aluno de outro ano") << false << "000004" << QStringList{};
    QTest::newRow("turma vazia") << true << "000003" << QStringList{};
}

void TesteCarteira::matriculas()
{
    QFETCH(bool, turma);
    QFETCH(QString, codigo);
    QFETCH(QStringList, cartoes);
    QString erro;
    const QList<QVariantMap> l =
        CarteiraImpressa::matriculas(m_banco->db(), turma ? Escolha::Turma : Escolha::Aluno, codigo, 2022, &erro);
    // Checked before the list, because a failed query could also give an empty list and would then
    // pass the two rows that expect no cards.
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // Each enrolment becomes one text such as "ANA/6º ANO A/000001", so a single comparison covers
    // the fields, the order and the number of cards.
    QStringList r;
    for (const QVariantMap &m : l)
        r << QStringList{m.value("Aluno").toString(), m.value("Turma1").toString(), m.value("Codigo").toString()}.join(
            u'/');
    QCOMPARE(r, cartoes);
}

void TesteCarteira::cartoes()
{
    const QList<QVariantMap> l =
        CarteiraImpressa::matriculas(m_banco->db(), Escolha::Turma, QStringLiteral("000001"), 2022, nullptr);
    // Stops here if the list is wrong, since the checks below rely on rows 0, 1 and 2 being ANA,
    // BRUNO and CARLA.
    QCOMPARE(l.size(), 3);
    auto rel = CarteiraImpressa::cartoes(m_banco->db(), l);
    const auto itens = rel->itens();
    QCOMPARE(rel->paginas(), 1);

    // the school texts and the card's fixed texts on every card
    for (const auto &[id, texto] :
         std::initializer_list<std::pair<const char *, const char *>>{{"QRLabel4", "ESCOLA MUNICIPAL TESTE"},
                                                                      {"QRLabel5", "PREFEITURA MUNICIPAL DE TESTE"},
                                                                      {"QRLabel10", "SECRETARIA DE EDUCAÇÃO"},
                                                                      {"QRLabel1", "IDENTIDADE ESTUDANTIL"},
                                                                      {"QRLabel2", "NOME DO ALUNO"},
                                                                      {"QRLabel6", "MATRÍCULA"},
                                                                      {"QRLabel7", "DATA DE NASCIMENTO"},
                                                                      {"QRLabel8", "SÉRIE/TURMA"},
                                                                      {"QRLabel12", "NOME DO PAI/MÃE"},
                                                                      {"QRLabel15", "ENDEREÇO"},
                                                                      {"QRLabel18", "TELEFONE:"},
                                                                      {"QRLabel9", "ANO"}})
        QCOMPARE(porCartao(itens, QString::fromUtf8(id), 3), QStringList(3, QString::fromUtf8(texto)));

    // the rows' fields, card by card
    QCOMPARE(porCartao(itens, "QRDBText1", 3), (QStringList{"ANA", "BRUNO", "CARLA"}));
    QCOMPARE(porCartao(itens, "QRDBText2", 3), (QStringList{"000001", "000002", "000003"}));
    // The dates are stored as year-month-day and drawn as day/month/year: '2010-03-05' becomes
    // 05/03/2010.
    QCOMPARE(porCartao(itens, "QRDBText3", 3), (QStringList{"05/03/2010", "31/12/2011", "01/07/2010"}));
    QCOMPARE(porCartao(itens, "QRDBText4", 3), QStringList(3, "6º ANO A"));
    QCOMPARE(porCartao(itens, "QRDBText14", 3), QStringList(3, "2022"));
    // A null column must come out as an empty text: only ANA has a father on record, so the other
    // two entries are "".
    QCOMPARE(porCartao(itens, "QRDBText5", 3), (QStringList{"JOSÉ", "", ""}));
    QCOMPARE(porCartao(itens, "QRDBText6", 3), (QStringList{"MARIA", "JOANA", ""}));
    QCOMPARE(porCartao(itens, "QRDBText10", 3), (QStringList{"7133330000", "", ""}));
    QCOMPARE(porCartao(itens, "QRDBText13", 3), (QStringList{"SALVADOR", "", ""}));
    QCOMPARE(porCartao(itens, "QRDBText9", 3), (QStringList{"BA", "BA", ""}));
    // the address line: a student without district keeps the separator, nothing after it
    QCOMPARE(porCartao(itens, "QRDBText7", 3), (QStringList{"RUA A, 10", "RUA B, 20", ""}));
    // The separator is fixed text, drawn even for CARLA, who has neither street nor district.
    QCOMPARE(porCartao(itens, "QRLabel3", 3), QStringList(3, "-"));
    QCOMPARE(porCartao(itens, "QRDBText11", 3), (QStringList{"CENTRO", "", ""}));

    // the photo box on every card; a picture only where the photo could be read (not BRUNO's
    // missing one, not CARLA's file that is not there)
    QCOMPARE(ApoioImpressao::comId(itens, "QRShapeFoto").size(), 3);
    const auto fotos = ApoioImpressao::comId(itens, "QRImage2");
    QCOMPARE(fotos.size(), 1);
    // Row 0 is ANA, the only student whose picture is in the database itself.
    QCOMPARE(fotos[0].linha, 0);

    // two panels of 91 x 57 mm side by side, the photo box in the front one
    const auto frentes = ApoioImpressao::comId(itens, "QRShape1");
    const auto versos = ApoioImpressao::comId(itens, "QRShape2");
    QCOMPARE(frentes.size(), 3);
    QCOMPARE(versos.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // QSizeF compares with a small tolerance, so rounding in the millimetre values doesn't
        // fail the check.
        QCOMPARE(frentes[i].mm.size(), QSizeF(91, 57));
        QCOMPARE(versos[i].mm.size(), QSizeF(91, 57));
        QCOMPARE(versos[i].mm.top(), frentes[i].mm.top());
        // Touching edges are allowed; only an overlap of the two panels fails.
        QVERIFY(versos[i].mm.left() >= frentes[i].mm.right());
        QVERIFY(frentes[i].mm.contains(ApoioImpressao::comId(itens, "QRShapeFoto")[i].mm));
    }
    // the cards one under another, not overlapping
    QVERIFY(frentes[1].mm.top() >= frentes[0].mm.bottom());
    QVERIFY(frentes[2].mm.top() >= frentes[1].mm.bottom());
    QCOMPARE(frentes[1].mm.left(), frentes[0].mm.left());
}

void TesteCarteira::cartoesAoLongoDasPaginas()
{
    // a class of ten: the cards go on to a second page, none of them cut by a page's end
    QList<QVariantMap> l;
    // Built by hand with three fields only, so the layout is tested without enrolment rows. The
    // code is padded to six digits: i = 9 gives "000010".
    for (int i = 0; i < 10; ++i)
        l << QVariantMap{{"Codigo", QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                         {"Aluno", QStringLiteral("ALUNO %1").arg(i + 1)},
                         {"Ano", 2022}};
    auto rel = CarteiraImpressa::cartoes(m_banco->db(), l);
    const auto itens = rel->itens();
    // Four cards fit on a page, so ten need 4 + 4 + 2, three pages.
    QCOMPARE(rel->paginas(), 3);
    const auto frentes = ApoioImpressao::comId(itens, "QRShape1");
    QCOMPARE(frentes.size(), 10);
    QStringList nomes;
    for (int i = 0; i < 10; ++i) {
        // The lowest edge allowed is 297 - 10 = 287 mm, plus 0.01 mm for rounding.
        QVERIFY(frentes[i].mm.bottom() <= 297 - 10 + 0.01);
        // Heights are compared only within a page, because they start again at the top of the next
        // one: card 4 may lie higher than card 3.
        if (i > 0 && frentes[i].pagina == frentes[i - 1].pagina)
            QVERIFY(frentes[i].mm.top() >= frentes[i - 1].mm.bottom());
    }
    // Pages count from 1 while the list counts from 0, so these two lines put the break between
    // the fourth and the fifth card.
    QCOMPARE(frentes[3].pagina, 1);
    QCOMPARE(frentes[4].pagina, 2);
    for (const auto &d : ApoioImpressao::comId(itens, "QRDBText1"))
        nomes << d.texto;
    QCOMPARE(nomes.size(), 10);
    QCOMPARE(nomes.first(), QStringLiteral("ALUNO 1"));
    QCOMPARE(nomes.last(), QStringLiteral("ALUNO 10"));
}

void TesteCarteira::fotosEmArquivo()
{
    // photos stored as the path of a picture file: read from the school's photo folder only
    QTemporaryDir fotos, fora;
    const QString dentro = fotos.filePath(QStringLiteral("000003.png"));
    const QString alheia = fora.filePath(QStringLiteral("000002.png"));
    // Both files get the same valid picture, so only the folder can explain a photo that is
    // missing. Each QFile closes at the end of its turn, which flushes the bytes before the report
    // reads them.
    for (const QString &arq : {dentro, alheia}) {
        QFile f(arq);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ApoioImpressao::png(30, 40, Qt::darkGreen));
    }
    QSqlQuery q(m_banco->db());
    // No where clause is needed: init() leaves a single row in tempresa.
    QVERIFY(q.prepare(QStringLiteral("update tempresa set CaminhoFotos = :pasta")));
    q.bindValue(QStringLiteral(":pasta"), fotos.path());
    QVERIFY(q.exec());
    for (const auto &[aluno, arq] :
         {std::pair{QStringLiteral("000003"), dentro}, std::pair{QStringLiteral("000002"), alheia}}) {
        QVERIFY(q.prepare(QStringLiteral("update taluno set foto = :foto where Codigo = :aluno")));
        // The path goes as bytes into the same column that holds ANA's picture, so the report has
        // to tell the two kinds of content apart.
        q.bindValue(QStringLiteral(":foto"), arq.toUtf8());
        q.bindValue(QStringLiteral(":aluno"), aluno);
        QVERIFY(q.exec());
    }
    // The enrolments are read only now, after the updates, so the list and the cards both see the
    // new photo values.
    auto rel =
        CarteiraImpressa::cartoes(m_banco->db(), CarteiraImpressa::matriculas(m_banco->db(), Escolha::Turma,
                                                                              QStringLiteral("000001"), 2022, nullptr));
    QList<int> comFoto;
    for (const auto &d : ApoioImpressao::comId(rel->itens(), "QRImage2"))
        comFoto << d.linha;
    // ANA's stored picture and CARLA's file in the folder; BRUNO's file lies outside it
    QCOMPARE(comFoto, (QList<int>{0, 2}));
}

void TesteCarteira::pdf()
{
    const QList<QVariantMap> l =
        CarteiraImpressa::matriculas(m_banco->db(), Escolha::Turma, QStringLiteral("000001"), 2022, nullptr);
    auto rel = CarteiraImpressa::cartoes(m_banco->db(), l);
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("carteiras.pdf"));
    QVERIFY(rel->pdf(arq));
    const QString texto = ApoioImpressao::textoPdf(arq);
    // The title is drawn once per card, so the count also proves that all three cards reached the
    // file.
    QCOMPARE(texto.count(QStringLiteral("IDENTIDADE ESTUDANTIL")), 3);
    QCOMPARE(texto.count(QStringLiteral("ESCOLA MUNICIPAL TESTE")), 3);
    // The searched text doubles as the failure message, so a failure names what is missing.
    for (const char *t : {"ANA", "BRUNO", "CARLA", "05/03/2010", "RUA A, 10", "CENTRO", "SÉRIE/TURMA"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    int desenhos = 0;
    // Both the returned count and the one filled through the pointer must be 1: BRUNO has no photo
    // and CARLA's path leads to no file.
    QCOMPARE(ApoioImpressao::imagensPdf(arq, &desenhos), 1); // ANA's photo alone
    QCOMPARE(desenhos, 1);
}

void TesteCarteira::janela()
{
    TF_Carteira w(nullptr, ConexaoTeste);
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Emissão de carteira de estudante"));
    // one student first
    QVERIFY(!w.CheckBox1->isChecked());
    // Asks about the field relative to the window, so the answer depends on the mode and not on
    // whether the window itself is on screen.
    QVERIFY(w.Edit2->isVisibleTo(&w));
    QVERIFY(!w.Edit3->isVisibleTo(&w));

    // Collects the messages so their texts can be compared. It is emptied after each refusal, so
    // the next comparison sees only what came later.
    Mensagens::Gravador msgs;
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Selecione um Aluno"});
    // A refused print must leave no preview behind, not merely show the message.
    QVERIFY(!w.previa());
    msgs.limpa();

    // a student without an enrolment in the year
    ApoioConsulta::responde(w.SpeedButton1, QStringLiteral("000004"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("DIEGO"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Aluno não matriculado."});
    QVERIFY(!w.previa());
    msgs.limpa();

    // ANA; the picker closed without a choice keeps her
    ApoioConsulta::responde(w.SpeedButton1, QStringLiteral("000001"));
    ApoioConsulta::responde(w.SpeedButton1, QString());
    QCOMPARE(w.Edit2->text(), QStringLiteral("ANA"));
    QCOMPARE(w.codigoAluno(), QStringLiteral("000001"));

    // the class mode: its own row, its own message
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    QVERIFY(w.Edit3->isVisibleTo(&w));
    QVERIFY(!w.Edit2->isVisibleTo(&w));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    // ANA is still chosen in the other mode, yet a class is asked for: each mode looks only at its
    // own choice.
    QCOMPARE(msgs.textos(), QStringList{"Selecione uma Turma"});
    msgs.limpa();
    ApoioConsulta::responde(w.SpeedButton2, QStringLiteral("000003"));
    QCOMPARE(w.Edit3->text(), QStringLiteral("8º ANO C"));
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Turma sem aluno matriculado."});
    QVERIFY(!w.previa());
    msgs.limpa();
    ApoioConsulta::responde(w.SpeedButton2, QStringLiteral("000001"));
    ApoioConsulta::responde(w.SpeedButton2, QString());
    // As with the student, closing the picker without a choice keeps the class chosen before.
    QCOMPARE(w.Edit3->text(), QStringLiteral("6º ANO A"));

    // back to the student: the student chosen earlier prints, two cards for two enrolments
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    // A failed QVERIFY leaves the function, so the report pointer is known to be set when the next
    // line uses it.
    QVERIFY(w.previa() && w.impresso());
    auto itens = w.impresso()->itens();
    QCOMPARE(porCartao(itens, "QRDBText1", 2), (QStringList{"ANA", "ANA"}));
    QCOMPARE(porCartao(itens, "QRDBText4", 2), (QStringList{"6º ANO A", "7º ANO B"}));
    w.previa()->close();
    // The preview may go away only after events are processed, so this keeps checking for a while.
    // Without the wait, the next check for a preview could find this old one.
    QTRY_VERIFY(!w.previa());

    // and the class again: its three students
    QTest::keyClick(w.CheckBox1, Qt::Key_Space);
    QTest::mouseClick(w.BitBtn1, Qt::LeftButton);
    QVERIFY(w.previa() && w.impresso());
    // Fetched again, because the list still holds the items of the first print.
    itens = w.impresso()->itens();
    QCOMPARE(porCartao(itens, "QRDBText1", 3), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // porCartao() ignores rows beyond the third, so the total is counted here to catch an extra
    // card.
    QCOMPARE(ApoioImpressao::comId(itens, "QRDBText1").size(), 3);
    QCOMPARE(msgs.textos(), QStringList());

    // "Cancelar" closes
    QTest::mouseClick(w.BitBtn2, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// Generates main(). The moc file below has to be included because the Q_OBJECT class is declared
// in this source file and not in a header.
QTEST_MAIN(TesteCarteira)
#include "tst_carteira.moc"
