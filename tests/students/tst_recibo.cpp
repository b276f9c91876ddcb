// The receipts: the checks in their order, the code drawn at save, the two texts composed at
// print time with the amount in words, both copies of the printed page, and amounts typed.
#include "../core/ApoioCadastro.h"
#include "ApoioImpressao.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Recibo.h"

#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace ApoioImpressao;

// Runs the receipt form TF_Recibo as a user would and compares its messages, the rows of trecibo
// and tconf and the printed items with expected texts. init() writes one company row and a counter
// of 41 before each slot, so the first new receipt gets the code 000042. New receipts are filled
// through preenche() and end in BtGravarClick() or BtVisualizarClick(); stored ones are opened by
// their code and Return. The preview call also saves, which is why the tables are read after it.
// The slots share the fixture f, which initTestCase() opens before init() uses its connection.
class TesteRecibo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init()
    {
        f.prepara();
        // The company table is emptied first so that the row inserted next is the only one the
        // composed texts can draw on.
        QVERIFY(f.banco->exec(QStringLiteral("delete from tempresa")));
        QVERIFY(f.banco->exec(QStringLiteral(
            "insert into tempresa (Empresa, Rua, Bairro, Cidade, Estado, CGC, Telefone) values "
            "('ESCOLA MUNICIPAL VILA SERENA', 'Rua das Flores, 10', 'Centro', 'Vila Serena', 'MG', '12.345.678/0001-90', '3333-4444')")));
        // The counter holds the last code used: from 41 a new receipt becomes 000042, while a
        // refused save or a reprint must leave it at 41.
        QVERIFY(f.banco->exec(QStringLiteral("update tconf set UltimoRecibo = 41")));
    }
    void cleanup() { f.encerra(); }

    void verificacoesEmOrdem_data();
    void verificacoesEmOrdem();
    void imprimeCadaTipo_data();
    void imprimeCadaTipo();
    void reimpressaoReescreveOTexto();
    void valorDigitado_data();
    void valorDigitado();
    void paginaEmPdf();

private:
    // Fills the form of a new receipt; each empty argument is left empty.
    static void preenche(TF_Recibo &w, const QString &nome, const QString &operacao, const QString &data,
                         const QString &valor, const QString &referente)
    {
        // An empty string sends no key, so a caller can set the name beforehand and pass an empty
        // one here without losing it.
        QTest::keyClicks(w.EditNome, nome);
        // The buttons are taken by position: the first stands for "R", the second for "P". Any
        // other text clicks neither and leaves the operation unchosen.
        if (operacao == QLatin1String("R"))
            w.RadioOperacao->findChildren<QRadioButton *>()[0]->click();
        else if (operacao == QLatin1String("P"))
            w.RadioOperacao->findChildren<QRadioButton *>()[1]->click();
        // The date is set as a value, not typed; "05032026" is read as 5 March 2026. An empty text
        // skips the call and leaves the field as the form opened it.
        if (!data.isEmpty())
            w.EditData->setData(QDate::fromString(data, QStringLiteral("ddMMyyyy")));
        // Typed key by key so that the field's own filtering of characters takes part in the test.
        QTest::keyClicks(w.EditValor, valor);
        QTest::keyClicks(w.EditReferente, referente);
    }
    BaseCadastro f;
};

// Except for the last row, the cases leave at least two fields empty and expect the message of the
// earlier one. This proves the order of the checks, not just their presence.
void TesteRecibo::verificacoesEmOrdem_data()
{
    QTest::addColumn<QStringList>("campos");   // nome, operação, data, valor, referente
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    const QStringList cheio{QStringLiteral("JOSE"), QStringLiteral("R"), QStringLiteral("05032026"), QStringLiteral("10"),
                            QStringLiteral("MENSALIDADE")};
    QTest::newRow("tudo vazio") << QStringList(5) << QStringLiteral("O Campo Nome da Pessoa Precisa ser Preenchido")
                                << QStringLiteral("EditNome");
    // The copy is taken anew from the full list for each case; otherwise the fields cleared for
    // one row would stay empty in the next.
    QStringList c = cheio;
    c[1].clear();
    c[2].clear();
    QTest::newRow("sem situação nem data") << c << QStringLiteral("O Campo Situação Precisa ser Preenchido")
                                           << QStringLiteral("RadioOperacao");
    c = cheio;
    c[2].clear();
    c[3].clear();
    QTest::newRow("sem data nem valor") << c << QStringLiteral("O Campo Data do Recibo Precisa ser Preenchido")
                                        << QStringLiteral("EditData");
    c = cheio;
    c[3].clear();
    c[4].clear();
    QTest::newRow("sem valor nem referente") << c << QStringLiteral("O Campo Valor do Recibo Precisa ser Preenchido")
                                             << QStringLiteral("EditValor");
    c = cheio;
    c[4].clear();
    QTest::newRow("sem referente") << c << QStringLiteral("O Campo Referente a Precisa ser Preenchido")
                                   << QStringLiteral("EditReferente");
}

void TesteRecibo::verificacoesEmOrdem()
{
    QFETCH(QStringList, campos);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    // the same checks stop a save and a print
    for (const bool imprime : {false, true}) {
        // A fresh window for each pass keeps the focus and field contents of the save attempt out
        // of the print attempt.
        TF_Recibo w;
        QVERIFY(mostra(w));
        Mensagens::Gravador msgs;
        clica(w.BtNovo);
        preenche(w, campos[0], campos[1], campos[2], campos[3], campos[4]);
        if (imprime)
            QVERIFY(!w.BtVisualizarClick());
        else
            QVERIFY(!w.BtGravarClick());
        // Comparing the whole list also proves that the checks stop at the first empty field and
        // do not report the later ones.
        QCOMPARE(msgs.textos(), QStringList{mensagem});
        QVERIFY(w.focusWidget());
        // The focus may sit on a part of the expected widget, such as a radio button within
        // RadioOperacao, so an ancestor match is accepted too.
        QVERIFY(w.focusWidget() == w.findChild<QWidget *>(foco) || w.findChild<QWidget *>(foco)->isAncestorOf(w.focusWidget()));
        QCOMPARE(w.estado(), TF_Cadastro::Estado::Inserindo);
        QCOMPARE(f.numero(QStringLiteral("select count(*) from trecibo")), 0);
        // A refused receipt must not use up a number, or the sequence of codes would have a gap.
        QCOMPARE(f.numero(QStringLiteral("select UltimoRecibo from tconf")), 41);
        w.BtCancelarClick();
    }
}

// The signer is the side that received the money: the school for "R", the person for "P". The
// apostrophe in the name and the percent sign in the reference must come through the save and the
// composition unchanged.
void TesteRecibo::imprimeCadaTipo_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("assinante");
    QTest::newRow("recebendo")
        << QStringLiteral("R")
        << QStringLiteral("Recebi do Sr(a). JOSÉ D'ÁVILA a importância supra de (1,500.50) UM MIL, QUINHENTOS REAIS E "
                          "CINQUENTA CENTAVOS ,Referente a MATERIAL 100%")
        << QStringLiteral("ESCOLA MUNICIPAL VILA SERENA");
    QTest::newRow("pagando")
        << QStringLiteral("P")
        << QStringLiteral("Recebi de ESCOLA MUNICIPAL VILA SERENA, estabelecida a Rua das Flores, 10 - Centro em Vila "
                          "Serena/MG,  com o CNPJ Nº 12.345.678/0001-90, a importância supra de (1,500.50) UM MIL, "
                          "QUINHENTOS REAIS E CINQUENTA CENTAVOS ,Referente a MATERIAL 100%")
        << QStringLiteral("JOSÉ D'ÁVILA");
}

void TesteRecibo::imprimeCadaTipo()
{
    QFETCH(QString, operacao);
    QFETCH(QString, texto);
    QFETCH(QString, assinante);
    TF_Recibo w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    // Until it is saved a new receipt shows zeros, because the code is only drawn from the counter
    // at that moment.
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000000"));
    QVERIFY(!w.BtFechar->isEnabled());
    // The accented name is set directly; the empty name passed to preenche() on the next line then
    // leaves it in place.
    w.EditNome->setText(QStringLiteral("JOSÉ D'ÁVILA"));
    preenche(w, QString(), operacao, QStringLiteral("05032026"), QStringLiteral("1500,5"), QStringLiteral("MATERIAL 100%"));
    // The returned preview belongs to the caller, so the unique_ptr deletes it at the end of the
    // slot. A null pointer would mean that the checks or the save refused.
    std::unique_ptr<QWidget> previa(w.BtVisualizarClick());
    QVERIFY(previa);
    QCOMPARE(msgs.textos(), QStringList());
    // saved with the next code and its text
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Navegando);
    QVERIFY(w.BtFechar->isEnabled());
    QCOMPARE(w.DBZeros1->text(), QStringLiteral("000042"));
    QCOMPARE(f.numero(QStringLiteral("select UltimoRecibo from tconf")), 42);
    QCOMPARE(f.texto(QStringLiteral("select Referente1 from trecibo where Codigo = '000042'")), texto);
    // Reading the decimal as text compares its exact digits: "1500,5" typed is stored as 1500.50
    // and printed as 1,500.50.
    QCOMPARE(f.texto(QStringLiteral("select cast(Valor as char) from trecibo where Codigo = '000042'")), QStringLiteral("1500.50"));
    // both copies of the page
    const QHash<QString, QStringList> itens = porId(w.Impressao()->itens());
    // The item ids of the two copies differ only in the suffix 1 or 2, and each id must occur once
    // with the same content.
    for (const QString &n : {QStringLiteral("1"), QStringLiteral("2")}) {
        QCOMPARE(itens.value(QStringLiteral("Texto") + n), QStringList{texto});
        QCOMPARE(itens.value(QStringLiteral("Valor") + n), QStringList{QStringLiteral("1,500.50")});
        QCOMPARE(itens.value(QStringLiteral("Assinante") + n), QStringList{assinante});
        QCOMPARE(itens.value(QStringLiteral("LocalData") + n), QStringList{QStringLiteral("Vila Serena/MG 05/03/2026")});
        QCOMPARE(itens.value(QStringLiteral("Empresa") + n), QStringList{QStringLiteral("ESCOLA MUNICIPAL VILA SERENA")});
        QCOMPARE(itens.value(QStringLiteral("Endereco") + n), QStringList{QStringLiteral("Rua das Flores, 10 - Centro")});
        QCOMPARE(itens.value(QStringLiteral("CidadeTelefone") + n), QStringList{QStringLiteral("Vila Serena - MG Tel: 3333-4444")});
        QCOMPARE(itens.value(QStringLiteral("lbRecibo") + n), QStringList{QStringLiteral("RECIBO")});
    }
    QCOMPARE(w.Impressao()->paginas(), 1);
}

void TesteRecibo::reimpressaoReescreveOTexto()
{
    // The stored text is deliberately stale, so the later comparison fails unless the print
    // composes and saves it again.
    QVERIFY(f.banco->exec(QStringLiteral("insert into trecibo (Codigo, Nome, Valor, Operacao, Referente, Referente1, Data) "
                                         "values ('000041', 'MARIA', 2, 'P', 'LIVROS', 'texto antigo', '2026-03-01')")));
    TF_Recibo w;
    QVERIFY(mostra(w));
    w.DBZeros1->setText(QStringLiteral("000041"));
    // Return in the code field looks up the typed code and opens that receipt for editing.
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    QCOMPARE(w.estado(), TF_Cadastro::Estado::Editando);
    QVERIFY(!w.BtFechar->isEnabled());
    w.EditValor->clear();
    // One real and one cent exercise the singular forms: 1.01 must read "UM REAL E UM CENTAVO".
    QTest::keyClicks(w.EditValor, "1.01");
    std::unique_ptr<QWidget> previa(w.BtVisualizarClick());
    QVERIFY(previa);
    // a receipt saved before reads "estabelecida à" and one blank before "com"
    QCOMPARE(f.texto(QStringLiteral("select Referente1 from trecibo where Codigo = '000041'")),
             QStringLiteral("Recebi de ESCOLA MUNICIPAL VILA SERENA, estabelecida à Rua das Flores, 10 - Centro em Vila "
                            "Serena/MG, com o CNPJ Nº 12.345.678/0001-90, a importância supra de (1.01) UM REAL E UM "
                            "CENTAVO ,Referente a LIVROS"));
    // A reprint keeps its own code: no number is drawn and no second row appears.
    QCOMPARE(f.numero(QStringLiteral("select UltimoRecibo from tconf")), 41);
    QCOMPARE(f.numero(QStringLiteral("select count(*) from trecibo")), 1);
}

void TesteRecibo::valorDigitado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mostrado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("vírgula") << QStringLiteral("12,5") << QStringLiteral("12.5") << QStringLiteral("12.50");
    QTest::newRow("ponto") << QStringLiteral("7.25") << QStringLiteral("7.25") << QStringLiteral("7.25");
    QTest::newRow("letras") << QStringLiteral("1a2b") << QStringLiteral("12") << QStringLiteral("12.00");
    // The third decimal is refused while typing, so 1.999 ends as 1.99 and is not rounded to 2.00.
    QTest::newRow("três casas") << QStringLiteral("1.999") << QStringLiteral("1.99") << QStringLiteral("1.99");
    // The minus sign is dropped like a letter, which leaves a positive 3.
    QTest::newRow("sinal") << QStringLiteral("-3") << QStringLiteral("3") << QStringLiteral("3.00");
}

void TesteRecibo::valorDigitado()
{
    QFETCH(QString, digitado);
    QFETCH(QString, mostrado);
    QFETCH(QString, gravado);
    TF_Recibo w;
    QVERIFY(mostra(w));
    Mensagens::Gravador msgs;
    clica(w.BtNovo);
    preenche(w, QStringLiteral("ANA"), QStringLiteral("R"), QStringLiteral("01022026"), digitado, QStringLiteral("TAXA"));
    // The text is compared before the save to show that the filtering happens in the field; the
    // stored value is checked separately below.
    QCOMPARE(w.EditValor->text(), mostrado);
    QVERIFY(w.BtGravarClick());
    QCOMPARE(f.texto(QStringLiteral("select cast(Valor as char) from trecibo")), gravado);
}

void TesteRecibo::paginaEmPdf()
{
    // Referente1 is left out of this row, so the text found in the PDF must have been composed
    // when printing.
    QVERIFY(f.banco->exec(QStringLiteral("insert into trecibo (Codigo, Nome, Valor, Operacao, Referente, Data) "
                                         "values ('000041', 'MARIA', 21, 'R', 'UNIFORME', '2026-03-01')")));
    TF_Recibo w;
    QVERIFY(mostra(w));
    w.DBZeros1->setText(QStringLiteral("000041"));
    QTest::keyClick(w.DBZeros1, Qt::Key_Return);
    std::unique_ptr<QWidget> previa(w.BtVisualizarClick());
    QVERIFY(previa);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("recibo.pdf"));
    QVERIFY(w.Impressao()->pdf(arquivo));
    // Collapsing the white space lets a phrase match even where the page breaks it across lines.
    const QString texto = textoPdf(arquivo).simplified();
    // Two matches mean one per copy. The count is case sensitive, so the "Recebi" of the text does
    // not add to it.
    QCOMPARE(texto.count(QStringLiteral("RECIBO")), 2);
    QCOMPARE(texto.count(QStringLiteral("VINTE E UM REAIS")), 2);
    QVERIFY2(texto.contains(QStringLiteral("Recebi do Sr(a). MARIA a importância supra de (21.00)")), qPrintable(texto));
    QCOMPARE(texto.count(QStringLiteral("Vila Serena/MG 01/03/2026")), 2);
}

QTEST_MAIN(TesteRecibo)
#include "tst_recibo.moc"
