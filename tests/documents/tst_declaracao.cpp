// Declarations: the suspension's school days, the placeholders and the templates of every kind
// filled for a student of the database, his grade rows and year result as the declaration reads
// them, the page by item and as a PDF, the word-processor template filled into the documents
// folder, and the window driven through its controls.
#include "../grades/ApoioNotas.h"
#include "ApoioImpressao.h"
#include "ApoioPlanilha.h"
#include "Declaracao.h"
#include "DeclaracaoImpressa.h"
#include "EditData.h"
#include "Mensagens.h"
#include "Pasta.h"
#include "PastaDocumentos.h"
#include "Planilha.h"
#include "RegrasDeclaracao.h"
#include "Relatorio.h"
#include "TextosData.h"
#include "TextosResultado.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QTest>
#include <memory>

using namespace ApoioNotas;

namespace {

// The windows under test are built with this name as well, so they and the search dialog share one
// connection, opened in initTestCase and removed in cleanupTestCase.
const QString ConexaoTeste = QStringLiteral("ADConnection"); // the search dialog reads it too

// The inputs the kinds' texts are checked with.
EntradasDeclaracao entradasTeste(int tipo, bool continuum)
{
    // Every field has a fixed value, so the expected texts can be written out in full. A test
    // changes only the fields it is about.
    EntradasDeclaracao e;
    e.tipo = tipo;
    e.continuum = continuum;
    e.ano = 2023;
    // The space at the end is what the window leaves when it cuts the class letter from "6º ANO
    // A". It explains the double space in "6º ANO  do Ensino Fundamental" in the expected texts.
    e.serieAtual = QStringLiteral("6º ANO ");
    // Given in lower case on purpose: the filled texts must show "7º ANO".
    e.serieACursar = QStringLiteral("7º ano");
    e.tipoEnsino = QStringLiteral("Ensino Fundamental");
    e.prazoTexto = QStringLiteral("60");
    e.prazo = 60;
    e.dias = QStringLiteral("2");
    // Friday 10 March plus two school days is Tuesday the 14th, and the return is on the day
    // after. The texts take these dates as they stand.
    e.inicio = QDate(2023, 3, 10);
    e.termino = QDate(2023, 3, 14);
    e.retorno = QDate(2023, 3, 15);
    e.diretorDisciplina = QStringLiteral("CARLOS LIMA");
    e.citacao = QStringLiteral("CITAÇÃO DA REDE");
    return e;
}

// A student as the placeholders read him, with one column changed.
AlunoDeclaracao alunoCom(const QString &coluna, const QVariant &valor)
{
    AlunoDeclaracao a;
    a.cadastro = {
        {QStringLiteral("Aluno"), QStringLiteral("ANA")},     {QStringLiteral("Pai"), QStringLiteral("JOSÉ")},
        {QStringLiteral("Mae"), QStringLiteral("MARIA")},     {QStringLiteral("Endereco"), QStringLiteral("RUA A, 10")},
        {QStringLiteral("Bairro"), QStringLiteral("CENTRO")}, {QStringLiteral("Cidade"), QStringLiteral("PORTO")},
        {QStringLiteral("Estado"), QStringLiteral("BA")},     {QStringLiteral("DataNasc"), QDate(2010, 3, 5)}};
    // insert replaces the value of a key already there, so the changed column takes the place of
    // the default one. An empty name leaves the student as he is.
    if (!coluna.isEmpty())
        a.cadastro.insert(coluna, valor);
    // The class and the result are in lower case so that the placeholders can be seen to turn them
    // into capitals.
    a.nomeTurma = QStringLiteral("6º ano a");
    a.resultado = QStringLiteral("aprovado(a)");
    return a;
}

// Looks a placeholder up by name and returns the first match. "<ausente>" tells a placeholder that
// is not in the list apart from one whose value is empty.
QString valorDe(const QList<std::pair<QString, QString>> &etiquetas, const QString &etiqueta)
{
    for (const auto &[e, v] : etiquetas)
        if (e == etiqueta)
            return v;
    return QStringLiteral("<ausente>");
}

// The text of an item; empty when it is not drawn.
QString textoItem(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    // An item drawn more than once gives its first text. Since an undrawn item also gives an empty
    // text, tests that must tell the two apart ask porId for the id.
    return ApoioImpressao::porId(itens).value(id).value(0);
}

} // namespace

// Each test starts from the rows that init writes and builds on ANA SOUZA (000001), enrolled in
// 2023 with marks of 8. BRUNO (000002) is enrolled in 2022 only.
class TesteDeclaracao : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void somaDiasUteis_data();
    void somaDiasUteis();
    void substituiEtiqueta_data();
    void substituiEtiqueta();
    void etiquetas_data();
    void etiquetas();
    void textoDosTipos_data();
    void textoDosTipos();
    void notasEResultado_data();
    void notasEResultado();
    void leituraQueFalha_data();
    void leituraQueFalha();
    void pagina_data();
    void pagina();
    void paginaEmPdf();
    void modeloWord();
    void citacao();
    void janela();
    void janelaVisualiza();

private:
    // Stores picture bytes in the given column of the school's record, so that the letterheads and
    // signatures have something to draw.
    bool gravaFigura(const QString &coluna, const QByteArray &dados);
    std::unique_ptr<BancoTeste> m_banco;
    // Stands for the program's folder: the tests put padroes.ini and modelo.odt into it or remove
    // them. It is shared by the whole run, so what a test leaves there is seen by the next one.
    std::unique_ptr<PastaProgramaTeste> m_programa;
};

// Sets up what is costly or global only once; the table contents are rewritten for every test in
// init.
void TesteDeclaracao::initTestCase()
{
    // Qt's test mode sends the standard data and settings paths to separate test folders, so the
    // user's own are left alone. It must be on before any such path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    m_banco = std::make_unique<BancoTeste>();
    // The second connection carries the fixed name, so the windows and the search dialog reach the
    // same test database.
    m_banco->outraConexao(ConexaoTeste);
    m_programa = std::make_unique<PastaProgramaTeste>();
}

// The order matters: first the dialog that reads the connection, then the database, and only then
// the connection name. Qt warns when a connection is removed while something still uses it.
void TesteDeclaracao::cleanupTestCase()
{
    delete F_Consulta;
    // The pointer is global, so it is cleared for any code that checks it after the dialog is
    // gone.
    F_Consulta = nullptr;
    m_programa.reset();
    m_banco.reset();
    QSqlDatabase::removeDatabase(ConexaoTeste);
    // Drops the opener set by janelaVisualiza, whose lambda refers to a local variable of that
    // test.
    Planilha::defineAbridor({});
}

bool TesteDeclaracao::gravaFigura(const QString &coluna, const QByteArray &dados)
{
    QSqlQuery q(m_banco->db());
    // A column name cannot be a bound value, so it is pasted into the statement, while the bytes
    // are bound and need no escaping. Without a where clause the update reaches every row, which
    // here is the single school row from init.
    q.prepare(QStringLiteral("update tempresa set %1 = :f").arg(coluna));
    q.bindValue(QStringLiteral(":f"), dados);
    return q.exec();
}

// Brings the tables to the same state before every test and data row, so the tests may change rows
// freely. Only a change of structure, such as a renamed table, has to be undone by the test
// itself.
void TesteDeclaracao::init()
{
    m_banco->esvaziaTabelas();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    // Has to run before the statements below: they update the student 000001, and an update that
    // finds no row succeeds without changing anything.
    QVERIFY(escola(*m_banco));
    // Only 2023 gets year parameters, with an average of 5. ANA's five marks of 8 therefore make
    // her approved, the result most of the tests start from.
    QVERIFY(executa(
        *m_banco,
        {"delete from tempresa",
         "insert into tempresa (Empresa, Cidade, Estado, Diretor, DiretorRegN, DiretorAutN, subdiretor, "
         "subdiretorregn, "
         "subdiretorautn, Secretario, SecretarioRegN, SecretarioAutN, diretordisciplina) values ('ESCOLA TESTE', "
         "'PORTO', 'BA', 'DIRETORA DINA', '11', '12', 'SUB SÉRGIO', '21', '22', 'SECRETÁRIA SARA', '31', '32', "
         "'CARLOS LIMA')",
         "insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01')",
         "update taluno set Aluno = 'ANA SOUZA', DataNasc = '2010-03-05', Pai = 'JOSÉ SOUZA', Mae = 'MARIA SOUZA', "
         "Naturalidade = 'SALVADOR', Endereco = 'RUA A, 10', Bairro = 'CENTRO', Cidade = 'PORTO', Estado = 'BA', "
         "Responsavel = 'JOSÉ SOUZA' where Codigo = '000001'",
         "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, Ativo) values "
         "('000001', 'ANA SOUZA', '000001', '6º ANO A', 2023, 'A'), ('000002', 'BRUNO', '000002', '2º ANO B', 2022, "
         "'A')",
         "insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) values "
         "(2023, '000001', '000001', '000001', 8, 8, 8, 8, 8)"}));
    // Fills both letterheads and the three signatures, so a picture absent from a page is due to
    // the page's rules and not to an empty column.
    for (const char *f : {"timbre", "timbre2", "as_diretor", "as_subdiretor", "as_secretario"})
        QVERIFY(gravaFigura(QLatin1String(f), ApoioImpressao::png(200, 40)));
}

void TesteDeclaracao::somaDiasUteis_data()
{
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("fim");
    // 2023-03-10 is a Friday
    QTest::newRow("sexta + 1: segunda") << QDate(2023, 3, 10) << 1 << QDate(2023, 3, 13);
    // Counting starts on the day after: Monday the 13th is the first school day and Tuesday the
    // 14th the second.
    QTest::newRow("sexta + 2: terça") << QDate(2023, 3, 10) << 2 << QDate(2023, 3, 14);
    // The days counted are the 14th, 15th, 16th, 17th and 20th, so a full school week ends on the
    // same weekday one week later.
    QTest::newRow("segunda + 5: segunda seguinte") << QDate(2023, 3, 13) << 5 << QDate(2023, 3, 20);
    QTest::newRow("segunda + 6: terça seguinte") << QDate(2023, 3, 13) << 6 << QDate(2023, 3, 21);
    // With no days to add, a start on a weekend still moves on to Monday.
    QTest::newRow("sábado + 0: segunda") << QDate(2023, 3, 11) << 0 << QDate(2023, 3, 13);
    QTest::newRow("domingo + 0: segunda") << QDate(2023, 3, 12) << 0 << QDate(2023, 3, 13);
    QTest::newRow("quarta + 0: a mesma") << QDate(2023, 3, 15) << 0 << QDate(2023, 3, 15);
    // Monday is the first school day after Saturday, so adding 1 gives the same date as adding 0.
    QTest::newRow("sábado + 1: segunda") << QDate(2023, 3, 11) << 1 << QDate(2023, 3, 13);
    // A negative count goes back in plain calendar days: Monday the 13th minus 2 is Saturday the
    // 11th, and the weekend rule then moves it forward to Monday the 13th again.
    QTest::newRow("segunda - 2: cai no sábado, segunda") << QDate(2023, 3, 13) << -2 << QDate(2023, 3, 13);
    QTest::newRow("quarta - 1: terça") << QDate(2023, 3, 15) << -1 << QDate(2023, 3, 14);
    QTest::newRow("sexta + 10: duas semanas") << QDate(2023, 3, 10) << 10 << QDate(2023, 3, 24);
    // 500 school days are 100 weeks of five, hence 700 calendar days. A long span shows that the
    // weeks are counted without drift.
    QTest::newRow("quinta + 500: cem semanas") << QDate(2023, 3, 9) << 500 << QDate(2023, 3, 9).addDays(700);
    // 30 December 2022 is a Friday, so the next school day is Monday 2 January 2023.
    QTest::newRow("virada do ano") << QDate(2022, 12, 30) << 1 << QDate(2023, 1, 2);
    // An invalid date stays invalid instead of becoming some real day.
    QTest::newRow("sem data") << QDate() << 3 << QDate();
}

void TesteDeclaracao::somaDiasUteis()
{
    QFETCH(QDate, inicio);
    QFETCH(int, dias);
    QFETCH(QDate, fim);
    // The number of days is the first argument and the start date the second.
    QCOMPARE(SomaDiasUteis(dias, inicio), fim);
}

void TesteDeclaracao::substituiEtiqueta_data()
{
    QTest::addColumn<QStringList>("memo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("no meio") << QStringList{"ano #ANO#."} << "2023" << QStringList{"ano 2023."};
    // Every occurrence in every line is replaced, and the empty line keeps its place.
    QTest::newRow("duas vezes e outra linha")
        << QStringList{"#ANO# e #ANO#", "", "x #ANO#"} << "2023" << QStringList{"2023 e 2023", "", "x 2023"};
    // The value contains the placeholder itself. Each original occurrence is replaced once and the
    // inserted text is not searched again, or the replacement would not end.
    QTest::newRow("valor com a etiqueta") << QStringList{"#ANO#-#ANO#"} << "#ANO#!" << QStringList{"#ANO#!-#ANO#!"};
    // The spaces on both sides stay, so an empty value leaves a double space.
    QTest::newRow("valor vazio") << QStringList{"a #ANO# b"} << "" << QStringList{"a  b"};
    // Only the exact text counts: "#ANOS#" has a further letter before the closing sign, and
    // "#AN0#" has a zero in place of the O.
    QTest::newRow("sem a etiqueta") << QStringList{"#ANOS# #AN0#"} << "2023" << QStringList{"#ANOS# #AN0#"};
}

void TesteDeclaracao::substituiEtiqueta()
{
    QFETCH(QStringList, memo);
    QFETCH(QString, valor);
    QFETCH(QStringList, esperado);
    // The list is changed in place, so the fetched copy of the row is both the input and the
    // result.
    SubstituiEtiqueta(QStringLiteral("#ANO#"), valor, memo);
    QCOMPARE(memo, esperado);
}

void TesteDeclaracao::etiquetas_data()
{
    QTest::addColumn<QString>("coluna"); // a column of the student changed
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("dias");  // "Dias ->"
    QTest::addColumn<QString>("prazo"); // "Prazo entrega histórico" as typed (the number is 45)
    QTest::addColumn<QString>("etiqueta");
    QTest::addColumn<QString>("esperado");
    // A typed null, as a column with an SQL null would give. It must be told apart from an empty
    // text, as the two rows about the father show.
    const QVariant nulo = QVariant(QMetaType::fromType<QString>());
    QTest::newRow("pai e mãe") << "" << QVariant() << "1"
                               << "60"
                               << "#PAIMAE#"
                               << "JOSÉ e MARIA";
    QTest::newRow("pai nulo") << "Pai" << nulo << "1"
                              << "60"
                              << "#PAIMAE#"
                              << "MARIA";
    // The father's name is empty but not null, so the joining " e " stays, while a null father
    // drops it.
    QTest::newRow("pai vazio") << "Pai" << QVariant(QString("")) << "1"
                               << "60"
                               << "#PAIMAE#"
                               << " e MARIA";
    QTest::newRow("endereço com bairro") << "" << QVariant() << "1"
                                         << "60"
                                         << "#ENDERECO#"
                                         << "RUA A, 10 bairro CENTRO - PORTO/BA";
    // Without a district the words " bairro ..." disappear as a whole, and the city follows
    // directly after the street.
    QTest::newRow("endereço sem bairro") << "Bairro" << nulo << "1"
                                         << "60"
                                         << "#ENDERECO#"
                                         << "RUA A, 10 - PORTO/BA";
    QTest::newRow("nascimento") << "" << QVariant() << "1"
                                << "60"
                                << "#DATANASC#"
                                << "5 de Março de 2010";
    // A null date gives an empty text, not the name of some default day.
    QTest::newRow("sem nascimento") << "DataNasc" << QVariant(QMetaType::fromType<QDate>()) << "1"
                                    << "60"
                                    << "#DATANASC#"
                                    << "";
    QTest::newRow("resultado em maiúsculas") << "" << QVariant() << "1"
                                             << "60"
                                             << "#APROVREPROV#"
                                             << "APROVADO(A)";
    QTest::newRow("turma em maiúsculas") << "" << QVariant() << "1"
                                         << "60"
                                         << "#DTURMA#"
                                         << "6º ANO A";
    // The figures come from the typed text and the words from the number. With 60 typed and 45 as
    // the number, the result "60 (quarenta e cinco) " shows which part comes from where. The space
    // at the end belongs to the value.
    QTest::newRow("prazo") << "" << QVariant() << "1"
                           << "60"
                           << "#PRAZOENTREGA#"
                           << "60 (quarenta e cinco) ";
    // The typed text is kept as it is, with its leading space and zero.
    QTest::newRow("prazo como digitado") << "" << QVariant() << "1"
                                         << " 045"
                                         << "#PRAZOENTREGA#"
                                         << " 045 (quarenta e cinco) ";
    QTest::newRow("um dia") << "" << QVariant() << "1"
                            << "60"
                            << "#DIASPLURAL#"
                            << "dia";
    // Zero and negative counts take the singular; the plural starts at 2.
    QTest::newRow("zero dia") << "" << QVariant() << "0"
                              << "60"
                              << "#DIASPLURAL#"
                              << "dia";
    QTest::newRow("negativo") << "" << QVariant() << "-3"
                              << "60"
                              << "#DIASPLURAL#"
                              << "dia";
    QTest::newRow("dois dias") << "" << QVariant() << "2"
                               << "60"
                               << "#DIASPLURAL#"
                               << "dias";
    QTest::newRow("dois por extenso") << "" << QVariant() << "2"
                                      << "60"
                                      << "#DIASEXTENSO#"
                                      << "dois";
    QTest::newRow("um por extenso") << "" << QVariant() << "1"
                                    << "60"
                                    << "#DIASEXTENSO#"
                                    << "um";
    QTest::newRow("vinte e um") << "" << QVariant() << "21"
                                << "60"
                                << "#DIASEXTENSO#"
                                << "vinte e um";
    // A count of days that is not an integer is read as 1. The two rows after this one check that
    // the words and the singular follow the same fallback, also for "2,5" and for an empty field.
    QTest::newRow("dias não inteiro") << "" << QVariant() << "três"
                                      << "60"
                                      << "#DIAS#"
                                      << "1";
    QTest::newRow("dias não inteiro, extenso") << "" << QVariant() << "2,5"
                                               << "60"
                                               << "#DIASEXTENSO#"
                                               << "um";
    QTest::newRow("dias não inteiro, plural") << "" << QVariant() << ""
                                              << "60"
                                              << "#DIASPLURAL#"
                                              << "dia";
}

void TesteDeclaracao::etiquetas()
{
    QFETCH(QString, coluna);
    QFETCH(QVariant, valor);
    QFETCH(QString, dias);
    QFETCH(QString, prazo);
    QFETCH(QString, etiqueta);
    QFETCH(QString, esperado);
    EntradasDeclaracao e = entradasTeste(DeclaracaoEscolaridade, false);
    e.dias = dias;
    e.prazoTexto = prazo;
    // Differs from the typed terms of the rows on purpose, so that figures and words cannot be
    // mistaken for each other.
    e.prazo = 45;
    const QList<std::pair<QString, QString>> etiquetas = EtiquetasDeclaracao(alunoCom(coluna, valor), e);
    QCOMPARE(valorDe(etiquetas, etiqueta), esperado);
    // the twenty placeholders, in the order they are replaced
    QStringList nomes;
    // The order is checked because the values go in one after another: text inserted by an early
    // placeholder is still there when the later ones are replaced.
    for (const auto &[n, v] : etiquetas)
        nomes << n;
    QCOMPARE(
        nomes,
        (QStringList{
            "#NOMEALUNO#",   "#PAIMAE#",     "#NATURALUF#",  "#DATANASC#",        "#APROVREPROV#",       "#SERIES#",
            "#ANO#",         "#SERIEA#",     "#DTURMA#",     "#NOMERESPONSAVEL#", "#DIRETORDISCIPLINA#", "#DIAS#",
            "#DIASEXTENSO#", "#DIASPLURAL#", "#TIPOENSINO#", "#PRAZOENTREGA#",    "#ENDERECO#",          "#DIAINICIO#",
            "#DIATERMINO#",  "#DIARETORNO#"}));
}

// Kinds 0 to 3 come with and without the continuum wording, and the two suspensions only without
// it. Each list is the filled template line by line, and an empty QString is a blank line that
// belongs to it.
void TesteDeclaracao::textoDosTipos_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("continuum");
    QTest::addColumn<QStringList>("texto");
    QTest::newRow("escolaridade")
        << 0 << false
        << QStringList{
               QStringLiteral("Declaro para os devidos fins, que ANA SOUZA nascido(a) em 5 de Março de 2010, filho(a) "
                              "de JOSÉ SOUZA e MARIA SOUZA, natural de SALVADOR residente e domiciliado na(o)  RUA A, "
                              "10 bairro CENTRO - PORTO/BA está devidamente matriculado(a) neste Estabelecimento de "
                              "Ensino cursando o(a) 6º ANO  do Ensino Fundamental no ano letivo de 2023. "),
               QString()};
    // This variant leaves out the type of school and the year, and ends with the citation from the
    // inputs.
    QTest::newRow("escolaridade continuum")
        << 0 << true
        << QStringList{QStringLiteral(
               "Declaro para os devidos fins, que ANA SOUZA nascido(a) em 5 de Março de 2010, filho(a) de JOSÉ SOUZA e "
               "MARIA SOUZA, natural de SALVADOR residente e domiciliado na(o)  RUA A, 10 bairro CENTRO - PORTO/BA "
               "está devidamente matriculado(a) neste Estabelecimento de Ensino cursando o Continuum Curricular  "
               "2020/2021 (6º ANO ) com base na CITAÇÃO DA REDE. ")};
    // The result, the class to attend and the term are all filled here. The term "60 (sessenta) "
    // brings its own final space, which with the template's gives the two spaces before "dias".
    QTest::newRow("aprovação")
        << 1 << false
        << QStringList{
               QStringLiteral("Declaro para os devidos fins que o aluno (a) ANA SOUZA  filho(a) de JOSÉ SOUZA e MARIA "
                              "SOUZA, natural de SALVADOR, nascido no dia 5 de Março de 2010 foi APROVADO(A) no 6º ANO "
                              " do Ensino Fundamental no ano letivo 2023 neste Estabelecimento de Ensino.  O aluno(a) "
                              "está apto(a) a cursar o 7º ANO do Ensino Fundamental."),
               QString(),
               QStringLiteral(
                   "Seu histórico encontra-se em andamento e será entregue no prazo de 60 (sessenta)  dias. ")};
    QTest::newRow("aprovação continuum")
        << 1 << true
        << QStringList{
               QStringLiteral(
                   "Declaro para os devidos fins que o aluno (a) ANA SOUZA  filho(a) de JOSÉ SOUZA e MARIA SOUZA, "
                   "natural de SALVADOR, nascido no dia 5 de Março de 2010 foi APROVADO(A) no Continuum Curricular "
                   "no(a)  6º ANO   do Ensino Fundamental  no ano letivo 2023 neste Estabelecimento de Ensino.  "),
               QString(), QStringLiteral("O aluno(a) está apto(a) a cursar o 7º ANO do Ensino Fundamental."), QString(),
               QStringLiteral(
                   "Seu histórico encontra-se em andamento e será entregue no prazo de 60 (sessenta)  dias. ")};
    // DESISTENTE is part of the template: ANA's loaded result is approved, and the text does not
    // use it.
    QTest::newRow("desistência")
        << 2 << false
        << QStringList{
               QStringLiteral("Declaro para os devidos fins que a aluno (a) ANA SOUZA filho(a) de JOSÉ SOUZA e MARIA "
                              "SOUZA, natural de SALVADOR, nascido em 5 de Março de 2010 foi DESISTENTE no 6º ANO  do "
                              "Ensino Fundamental no ano letivo de 2023 neste Estabelecimento de Ensino.  "),
               QString(), QStringLiteral("O aluno(a) está apto a cursar o 7º ANO do Ensino Fundamental."), QString(),
               QString()};
    QTest::newRow("desistência continuum")
        << 2 << true
        << QStringList{
               QStringLiteral(
                   "Declaro para os devidos fins que a aluno (a) ANA SOUZA filho(a) de JOSÉ SOUZA e MARIA SOUZA, "
                   "natural de SALVADOR, nascido em 5 de Março de 2010 foi DESISTENTE no Continuum Curricular no(a) 6º "
                   "ANO  do Ensino Fundamental no ano letivo de 2023 neste Estabelecimento de Ensino.  "),
               QString(), QStringLiteral("O aluno(a) está apto a cursar o 7º ANO do Ensino Fundamental."), QString(),
               QString()};
    QTest::newRow("transferência")
        << 3 << false
        << QStringList{QStringLiteral("Declaro para os devidos fins que, ANA SOUZA, filho(a) de JOSÉ SOUZA e MARIA "
                                      "SOUZA, nascido(a) em 5 de Março de 2010, está cursando neste Estabelecimento de "
                                      "Ensino o(a) 6º ANO  do Ensino Fundamental, no ano letivo de 2023."),
                       QString(), QString(),
                       QStringLiteral(
                           " O Histórico encontra-se em andamento e será entregue no prazo de 60 (sessenta)  dias.")};
    QTest::newRow("transferência continuum")
        << 3 << true
        << QStringList{
               QStringLiteral("Declaro para os devidos fins que, ANA SOUZA, filho(a) de JOSÉ SOUZA e MARIA SOUZA, "
                              "nascido(a) em 5 de Março de 2010, está cursando neste Estabelecimento de Ensino o "
                              "Continuum Curricular  o(a) 6º ANO  do Ensino Fundamental, no ano letivo de 2023."),
               QString(), QString(),
               QStringLiteral(
                   " O Histórico encontra-se em andamento e será entregue no prazo de 60 (sessenta)  dias.")};
    // The days appear as figure, words and plural from the one input "2", and the three dates in
    // the form day/month/year.
    QTest::newRow("suspensão")
        << 4 << false
        << QStringList{
               QStringLiteral(
                   " Por determinação das Normas Disciplinares deste Estabelecimento de Ensino, declaro suspenso das "
                   "atividades escolares o(a) aluno(a) ANA SOUZA estudante do 6º ANO  do Ensino Fundamental por 2 "
                   "(dois) dias a partir do dia 10/03/2023 até o dia 14/03/2023 com retorno no dia 15/03/2023."),
               QString(), QString()};
    // Takes the class as enrolled, "6º ANO A", where the other kinds use the typed series without
    // its letter. The person addressed is the one responsible for the student, from his record.
    QTest::newRow("suspensão ZDQ")
        << 5 << false
        << QStringList{
               QStringLiteral("Este Diretor de Disciplina, CARLOS LIMA,"),
               QString(),
               QStringLiteral(
                   "Informo a(o) Sr(a) JOSÉ SOUZA, responsável pelo aluno(a) ZDQ ANA SOUZA do(a) 6º ANO A, que o mesmo "
                   "se encontra em SUSPENSÃO por 2  (dois) dias  (a partir do dia 10/03/2023 até o dia 14/03/2023) "
                   "desta Instituição de Ensino, por motivo de indisciplina e atitudes comportamentais incompatíveis "
                   "com os padrões da escola. (conforme o §3 das transgressões disciplinares de natureza grave. \"Ter "
                   "atitudes ou relações comportamentais incompatíveis com os padrões da escola, SZDQ\")"),
               QString(),
               QStringLiteral(")"),
               QString()};
}

// Each kind's text for the student of the database: the template filled, then the page's text
// item with the closing sentence (kinds 0 to 4) and the place and date.
void TesteDeclaracao::textoDosTipos()
{
    QFETCH(int, tipo);
    QFETCH(bool, continuum);
    QFETCH(QStringList, texto);
    QString erro;
    // Reads the student, his class, his grade rows and the year result in one call. An empty
    // optional means that something could not be read, and erro then tells what.
    const std::optional<AlunoDeclaracao> a =
        CarregaAlunoDeclaracao(m_banco->db(), QStringLiteral("000001"), 2023, &erro);
    QVERIFY2(a, qPrintable(erro));
    QCOMPARE(a->resultado, TextosResultado::Aprovado);
    const QStringList memo = MontaDeclaracao(*a, entradasTeste(tipo, continuum));
    QCOMPARE(memo, texto);

    PaginaDeclaracao p;
    p.tipo = tipo;
    p.memo = memo;
    // A fixed day, so that the place and date line can be written out in the expected text.
    p.hoje = QDate(2023, 3, 7);
    p.escola = ListaImpressa::escola(m_banco->db());
    QStringList pagina = texto;
    // The expected page repeats the rule of the item: the text, a blank line, the closing sentence
    // if the kind has one, three blank lines, place and date. Kind 5 has six lines of text, so its
    // item has 6 + 1 + 3 + 1 = 11.
    pagina << QString();
    if (tipo <= DeclaracaoSuspensao)
        pagina << QStringLiteral("E por ser verdade, firmo e assino a presente declaração.");
    pagina << QString() << QString() << QString() << QStringLiteral("PORTO/BA,7 de Março de 2023");
    const QList<Relatorio::Desenhado> itens = Declara(p)->itens();
    QCOMPARE(textoItem(itens, QStringLiteral("ppMemo1")), pagina.join(u'\n'));
}

// Each row gives a year, the grades, an exemption, a status and a council decision, and expects
// the rows as read and the result for the year. The later rows show which of these wins over the
// others.
void TesteDeclaracao::notasEResultado_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QStringList>("notas");  // "subject:mark of the five periods:final exam" inserted in this order
    QTest::addColumn<QString>("dispensa");   // Dispensa01 of the student
    QTest::addColumn<QString>("situacao");   // his status of the year
    QTest::addColumn<QString>("conselho");   // a council decision of the year
    QTest::addColumn<QStringList>("linhas"); // subject/Reprova/MediaFinal/Resultado
    QTest::addColumn<QString>("resultado");
    using namespace TextosResultado;
    // Subject 000003 has marks of 2 but a final exam of 6.5, which becomes its final average and
    // passes it. Subject 000002 cannot fail the year, so its 3.0 has no result. The rows keep the
    // order of insertion, not that of the codes.
    QTest::newRow("aprovado, prova final e disciplina que não reprova")
        << 2023 << QStringList{"000003:2:6.5", "000001:8:", "000002:3:"} << ""
        << ""
        << "" << QStringList{"000003/S/6.5/APROVADO(A)", "000001/S/8.0/APROVADO(A)", "000002/N/3.0/"} << Aprovado;
    // One failed subject that counts is enough to fail the year, even beside an approved one.
    QTest::newRow("reprovado") << 2023 << QStringList{"000001:8:", "000003:2:"} << ""
                               << ""
                               << "" << QStringList{"000001/S/8.0/APROVADO(A)", "000003/S/2.0/REPROVADO(A)"}
                               << Reprovado;
    // The exemption empties the average of 2 and takes the subject out of the year's result.
    QTest::newRow("reprovada dispensada")
        << 2023 << QStringList{"000003:2:", "000001:8:"} << "000003"
        << ""
        << "" << QStringList{"000003/S//DISPENSADO(A)", "000001/S/8.0/APROVADO(A)"} << Aprovado;
    // A subject that is not in the register has no Reprova mark and no result, so its 2.0 does not
    // fail the year.
    QTest::newRow("disciplina fora do cadastro") << 2023 << QStringList{"000009:2:"} << ""
                                                 << ""
                                                 << "" << QStringList{"000009//2.0/"} << Aprovado;
    // 2022 has no row of year parameters, so no average can be worked out: it shows as "-", and
    // the year result stays blank instead of turning into a failure.
    QTest::newRow("ano sem parâmetros: sem média") << 2022 << QStringList{"000001:8:"} << ""
                                                   << ""
                                                   << "" << QStringList{"000001/S/-/"} << LinhaEmBranco;
    QTest::newRow("sem notas") << 2023 << QStringList{} << ""
                               << ""
                               << "" << QStringList{} << LinhaEmBranco;
    // A council approval decides the year even without a single grade row.
    QTest::newRow("sem notas, conselho") << 2023 << QStringList{} << ""
                                         << ""
                                         << "APR" << QStringList{} << AprovadoConselhoClasse;
    // The status E outweighs the marks: all subjects are approved, yet the year result is that of
    // a student who left.
    QTest::newRow("desistente com tudo aprovado") << 2023 << QStringList{"000001:8:"} << ""
                                                  << "E"
                                                  << "" << QStringList{"000001/S/8.0/APROVADO(A)"} << Desistente;
    // The council decision in turn outweighs the status E.
    QTest::newRow("desistente e conselho REP") << 2023 << QStringList{"000001:8:"} << ""
                                               << "E"
                                               << "REP" << QStringList{"000001/S/8.0/APROVADO(A)"} << Reprovado;
    // The status F changes nothing: the failed subject decides, as it would without a status.
    QTest::newRow("falecido não conta") << 2023 << QStringList{"000003:2:"} << ""
                                        << "F"
                                        << "" << QStringList{"000003/S/2.0/REPROVADO(A)"} << Reprovado;
}

void TesteDeclaracao::notasEResultado()
{
    QFETCH(int, ano);
    QFETCH(QStringList, notas);
    QFETCH(QString, dispensa);
    QFETCH(QString, situacao);
    QFETCH(QString, conselho);
    QFETCH(QStringList, linhas);
    QFETCH(QString, resultado);
    // Removes the grade row from init, so that only the rows of the case remain, and moves the
    // enrolments to the year of the case, since the loader looks for the student in that year.
    QVERIFY(executa(*m_banco, {"delete from tnota", "update tmatricula1 set Ano = " + QString::number(ano)}));
    for (const QString &n : notas) {
        // "000003:2:6.5" splits into subject, mark and final exam. The text "000001:8:" has an
        // empty third part, which is written as null. The one mark fills all five periods.
        const QStringList c = n.split(u':');
        QVERIFY(
            m_banco->exec(QStringLiteral("insert into tnota (Ano, Aluno, Turma, Diciplina, Nota1, Nota2, Nota3, "
                                         "Nota4, Nota5, ProvaFinal) values (%1, '000001', '000001', '%2', %3, %3, "
                                         "%3, %3, %3, %4)")
                              .arg(QString::number(ano), c[0], c[1], c[2].isEmpty() ? QStringLiteral("null") : c[2])));
    }
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set Dispensa01 = '%1' where Codigo = '000001'").arg(dispensa)));
    if (!situacao.isEmpty())
        QVERIFY(m_banco->exec(QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values "
                                             "('000001', %1, '%1-06-01', '%2')")
                                  .arg(QString::number(ano), situacao)));
    // The decision is stored for subject 000002, which most of the cases do not grade, and it
    // still counts for the whole year.
    if (!conselho.isEmpty())
        QVERIFY(m_banco->exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao) values "
                                             "(%1, '000001', '000002', '%2')")
                                  .arg(QString::number(ano), conselho)));
    QString erro;
    const std::optional<AlunoDeclaracao> a =
        CarregaAlunoDeclaracao(m_banco->db(), QStringLiteral("000001"), ano, &erro);
    QVERIFY2(a, qPrintable(erro));
    QStringList lidas;
    // Joins the four fields with slashes, so that an empty one shows: an exempt subject reads
    // "000003/S//DISPENSADO(A)".
    for (const NotaDeclaracao &n : a->notas)
        lidas << n.disciplina + u'/' + n.reprova + u'/' + n.mediaFinal + u'/' + n.resultado;
    QCOMPARE(lidas, linhas);
    QCOMPARE(a->resultado, resultado);
    QCOMPARE(a->nomeTurma, QStringLiteral("6º ANO A"));
}

// A read that fails loads no student: the declaration never stands on a half-known result.
void TesteDeclaracao::leituraQueFalha_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::newRow("notas") << QStringLiteral("tnota");
    QTest::newRow("situação") << QStringLiteral("tsituacao");
    QTest::newRow("conselho") << QStringLiteral("tconceitos");
}

// Takes away one table at a time. Each one feeds a part of the result, and a result worked out
// without it could be wrong without looking wrong.
void TesteDeclaracao::leituraQueFalha()
{
    QFETCH(QString, tabela);
    QVERIFY(m_banco->exec(QStringLiteral("rename table %1 to %1_fora").arg(tabela)));
    QString erro;
    const std::optional<AlunoDeclaracao> a =
        CarregaAlunoDeclaracao(m_banco->db(), QStringLiteral("000001"), 2023, &erro);
    // Undone before the checks. Refilling the rows in init would not bring back a table that still
    // has the other name.
    QVERIFY(m_banco->exec(QStringLiteral("rename table %1_fora to %1").arg(tabela)));
    QVERIFY(!a);
    // The message of the database names the table, which shows that the error came from the table
    // removed and not from an earlier read.
    QVERIFY2(erro.contains(tabela), qPrintable(erro));
}

void TesteDeclaracao::pagina_data()
{
    QTest::addColumn<int>("tipo");
    // 0 is the director, 1 the deputy director and 2 the secretary, as the expected labels show.
    QTest::addColumn<int>("assinante");
    QTest::addColumn<bool>("digital");
    // 0 and 1 choose one of the two letterheads, and 2 prints none.
    QTest::addColumn<int>("timbre");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("rotulos"); // ppLabel2, ppLabel3, ppLabel4
    QTest::addColumn<bool>("figura");         // the signature picture is drawn
    QTest::addColumn<bool>("temTimbre");
    QTest::newRow("escolaridade, diretor(a)")
        << 0 << 0 << false << 0 << "DECLARAÇÃO DE ESCOLARIDADE"
        << QStringList{"DIRETORA DINA", "Reg Nº 11 Aut nº 12", "Diretor(a)"} << false << true;
    // With the digital signature on, the picture of the chosen signer is drawn; with it off, only
    // the names and numbers appear.
    QTest::newRow("aprovação, sub-diretor(a), digital")
        << 1 << 1 << true << 1 << "DECLARAÇÃO" << QStringList{"SUB SÉRGIO", "Reg Nº 21 Aut nº 22", "Sub-Diretor(a)"}
        << true << true;
    QTest::newRow("desistência, secretário(a), sem timbre")
        << 2 << 2 << true << 2 << "DECLARAÇÃO DE DESISTÊNCIA"
        << QStringList{"SECRETÁRIA SARA", "Reg Nº 31 Aut nº 32", "Secretário(a)"} << true << false;
    QTest::newRow("transferência") << 3 << 0 << false << 0 << "DECLARAÇÃO"
                                   << QStringList{"DIRETORA DINA", "Reg Nº 11 Aut nº 12", "Diretor(a)"} << false
                                   << true;
    QTest::newRow("suspensão") << 4 << 0 << true << 0 << "DECLARAÇÃO DE SUSPENSÃO"
                               << QStringList{"DIRETORA DINA", "Reg Nº 11 Aut nº 12", "Diretor(a)"} << true << true;
    // the discipline director signs, never with a picture
    QTest::newRow("suspensão ZDQ, digital") << 5 << 2 << true << 0 << "DECLARAÇÃO DE SUSPENSÃO - SISTEMA ZDQ"
                                            << QStringList{"CARLOS LIMA", "Diretor de Disciplina", ""} << false << true;
}

// Draws one short page for each combination and checks which items are on it and their order from
// top to bottom.
void TesteDeclaracao::pagina()
{
    QFETCH(int, tipo);
    QFETCH(int, assinante);
    QFETCH(bool, digital);
    QFETCH(int, timbre);
    QFETCH(QString, titulo);
    QFETCH(QStringList, rotulos);
    QFETCH(bool, figura);
    QFETCH(bool, temTimbre);
    PaginaDeclaracao p;
    p.tipo = tipo;
    p.memo = {QStringLiteral("TEXTO")};
    p.hoje = QDate(2023, 3, 7);
    p.assinante = assinante;
    p.assinaturaDigital = digital;
    p.timbre = timbre;
    p.escola = ListaImpressa::escola(m_banco->db());
    const QList<Relatorio::Desenhado> itens = Declara(p)->itens();
    QCOMPARE(textoItem(itens, QStringLiteral("ppLabel1")), titulo);
    QCOMPARE((QStringList{textoItem(itens, QStringLiteral("ppLabel2")), textoItem(itens, QStringLiteral("ppLabel3")),
                          textoItem(itens, QStringLiteral("ppLabel4"))}),
             rotulos);
    const QHash<QString, QStringList> ids = ApoioImpressao::porId(itens);
    // Asks whether the id is there at all, since a picture has no text that could be compared.
    QCOMPARE(ids.contains(QStringLiteral("ppDBImage2")), figura);
    QCOMPARE(ids.contains(QStringLiteral("ppDBImage1")), temTimbre);
    QVERIFY(ids.contains(QStringLiteral("ppLine1")));
    // top to bottom: letterhead, title, text, signature line, labels; the text keeps its place
    // without a letterhead
    const auto topo = [&](const QString &id) {
        // Gives the top edge of the first item with this id, in millimetres, or -1 when it is not
        // drawn. As -1 lies above every real position, the order checks rely on the item checks
        // before them.
        for (const Relatorio::Desenhado &d : itens)
            if (d.id == id)
                return d.mm.top();
        return -1.0;
    };
    QVERIFY(topo(QStringLiteral("ppLabel1")) < topo(QStringLiteral("ppMemo1")));
    QVERIFY(topo(QStringLiteral("ppMemo1")) < topo(QStringLiteral("ppLine1")));
    QVERIFY(topo(QStringLiteral("ppLine1")) < topo(QStringLiteral("ppLabel2")));
    QVERIFY(topo(QStringLiteral("ppLabel2")) < topo(QStringLiteral("ppLabel3")));
    // The page of kind 5 has no third label text, so the order of the last two labels is not
    // required there.
    QVERIFY(topo(QStringLiteral("ppLabel3")) < topo(QStringLiteral("ppLabel4")) || rotulos[2].isEmpty());
    // The text starts at 62.35 mm in every row, including the one without a letterhead, so nothing
    // moves up into the free space.
    QCOMPARE(topo(QStringLiteral("ppMemo1")), 6.35 + 56);
}

// A long text pushes the signature down; the PDF holds the text and the signer.
void TesteDeclaracao::paginaEmPdf()
{
    PaginaDeclaracao p;
    p.tipo = DeclaracaoEscolaridade;
    // Forty lines are far more than a usual declaration, enough to need more room than the short
    // page used for comparison.
    p.memo = QStringList(40, QStringLiteral("Linha da declaração de ANA SOUZA."));
    p.hoje = QDate(2023, 3, 7);
    p.escola = ListaImpressa::escola(m_banco->db());
    // The values follow the order of the struct's fields, so a field added or moved in
    // PaginaDeclaracao would shift them. Apart from the text this page equals the long one.
    auto curta = Declara(PaginaDeclaracao{p.tipo, {QStringLiteral("Curta.")}, p.hoje, 0, false, 0, p.escola});
    const QList<Relatorio::Desenhado> itensCurta = curta->itens();
    auto r = Declara(p);
    const QList<Relatorio::Desenhado> itens = r->itens();
    const auto topo = [](const QList<Relatorio::Desenhado> &l, const QString &id) {
        for (const Relatorio::Desenhado &d : l)
            if (d.id == id)
                return d.mm.top();
        return -1.0;
    };
    // The line must be more than 50 mm lower than on the short page; a small shift could come from
    // something other than the length of the text.
    QVERIFY(topo(itens, QStringLiteral("ppLine1")) > topo(itensCurta, QStringLiteral("ppLine1")) + 50);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("declaracao.pdf"));
    QVERIFY(r->pdf(pdf));
    // The extracted text breaks where the layout does, so the white space is evened out before the
    // searches.
    const QString texto = ApoioImpressao::textoPdf(pdf).simplified();
    QVERIFY2(texto.contains(QStringLiteral("DECLARAÇÃO DE ESCOLARIDADE")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("Linha da declaração de ANA SOUZA.")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("E por ser verdade, firmo e assino a presente declaração.")),
             qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("PORTO/BA,7 de Março de 2023")), qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("DIRETORA DINA")), qPrintable(texto));
}

// The word-processor kind: the delivered template filled into the student's name made safe,
// the values written as text; a missing template names itself and writes nothing.
void TesteDeclaracao::modeloWord()
{
    // Empties the folder first, so that a file from an earlier run cannot be taken for the one
    // written now.
    QDir(PastaDocumentos::pasta()).removeRecursively();
    // The macro has to expand to a string literal, because it is joined with the file name at
    // compile time.
    const QString modelo = QStringLiteral(SORVANTECA_FONTES "/modelo.odt");
    QString erro;
    const QString nome = QStringLiteral("ANA/JOSÉ & <CIA>");
    const QString arquivo = DeclaracaoWord(modelo, nome, &erro);
    QVERIFY2(!arquivo.isEmpty(), qPrintable(erro));
    QCOMPARE(QFileInfo(arquivo).absolutePath(), QDir(PastaDocumentos::pasta()).absolutePath());
    // The slash and the angle brackets become underscores, while the ampersand, the space and the
    // accented letter stay.
    QCOMPARE(QFileInfo(arquivo).fileName(), QStringLiteral("ANA_JOSÉ & _CIA_.odt"));
    // An .odt is a zip archive, and content.xml is the part of it that holds the text.
    const QString xml = QString::fromUtf8(PlanilhaLida::parte(arquivo, QStringLiteral("content.xml")));
    // Only the file name is altered. Inside the document the student keeps his real name, with &
    // and the brackets escaped so that the XML stays valid.
    QVERIFY2(xml.contains(QStringLiteral("Aluno(a): ANA/JOSÉ &amp; &lt;CIA&gt;</text:p>")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("Filiação: pai do aluno e mãe do aluno</text:p>")), qPrintable(xml));
    QVERIFY2(xml.contains(QStringLiteral("Endereço: </text:p>")), qPrintable(xml));
    QVERIFY(!xml.contains(u'@'));

    // names that would leave the folder or make no name
    for (const QString &n : {QStringLiteral(".."), QStringLiteral("../../fora")}) {
        // Both names would point outside if they were used as a path. The file must still be
        // created, and directly in the documents folder.
        const QString a = DeclaracaoWord(modelo, n, &erro);
        QVERIFY2(!a.isEmpty(), qPrintable(erro));
        QCOMPARE(QFileInfo(a).absolutePath(), QDir(PastaDocumentos::pasta()).absolutePath());
    }

    const QString ausente = m_programa->caminho(QStringLiteral("modelo.odt"));
    QFile::remove(ausente);
    QDir(PastaDocumentos::pasta()).removeRecursively();
    // Cleared so that the message compared below can only come from this call.
    erro.clear();
    QVERIFY(DeclaracaoWord(ausente, QStringLiteral("BRUNO"), &erro).isEmpty());
    QCOMPARE(erro,
             QStringLiteral("O modelo ") + QDir::toNativeSeparators(ausente) + QStringLiteral(" não foi encontrado."));
    // The failed call must not leave an empty or partial file under the student's name.
    QVERIFY(!QFile::exists(QDir(PastaDocumentos::pasta()).filePath(QStringLiteral("BRUNO.odt"))));
}

// The citation that ends the continuum enrolment declaration: the school's text in padroes.ini
// beside the program, a neutral one without it.
void TesteDeclaracao::citacao()
{
    // Removed first, because the program folder is shared and the fallback text is expected only
    // when there is no such file.
    QFile::remove(m_programa->caminho(QStringLiteral("padroes.ini")));
    QCOMPARE(CitacaoContinuum(),
             QStringLiteral("regulamentação da rede de ensino que instituiu o Continuum Curricular"));
    m_programa->escreve(QStringLiteral("padroes.ini"),
                        "[Instalacao]\nSenhaBanco=x\n\n[Declaracao]\nCitacaoContinuum= Resolução CME nº 7/2020 \n");
    // The file has a space on both sides of the value, which must be trimmed, and the key is read
    // from its own section, not from the one before it.
    QCOMPARE(CitacaoContinuum(), QStringLiteral("Resolução CME nº 7/2020"));
    const QStringList texto = ModeloDeclaracao(DeclaracaoEscolaridade, true, CitacaoContinuum());
    QVERIFY2(texto.last().endsWith(QStringLiteral("com base na Resolução CME nº 7/2020. ")), qPrintable(texto.last()));
    // Left in place, the file would change the citation for the tests that come later.
    QFile::remove(m_programa->caminho(QStringLiteral("padroes.ini")));
}

// The window: its presets, the student chosen through the search dialog, the messages of the
// bad inputs, the panels that follow the kind.
void TesteDeclaracao::janela()
{
    // Drives one window through the whole life of a declaration: presets, wrong choices, a valid
    // student, each kind, and bad numbers. The steps build on each other, so the recorder is
    // cleared between them.
    Mensagens::Gravador msgs;
    // Lies outside the accepted years on purpose, and must be set before the window is built,
    // since the window takes its year from here.
    Contexto().AnoBase = 2150;
    auto *w = new TF_Declaracao(nullptr, ConexaoTeste);
    // The guard below owns the window, so closing it must not delete it as well.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TF_Declaracao> guarda(w);
    w->show();
    // Keyboard focus works only in an active window, and the later steps depend on it.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // a working year outside the years taken comes into them; any year from 2000 to 2100 is taken
    QCOMPARE(w->_anobase->value(), 2100);
    w->_anobase->setValue(1999);
    QCOMPARE(w->_anobase->value(), 2000);
    w->_anobase->setValue(2023);
    QCOMPARE(w->Edit4->text(), QStringLiteral("1"));
    QCOMPARE(w->DateEdit1->Data(), QDate::currentDate());
    QCOMPARE(w->DateEdit2->Data(), SomaDiasUteis(1, QDate::currentDate()));
    // The return is one school day after the end, so with the preset of 1 day it is counted with
    // 2.
    QCOMPARE(w->DateEdit3->Data(), SomaDiasUteis(2, QDate::currentDate()));
    QVERIFY(w->Panel4->isHidden());
    QVERIFY(!w->RadioGroup2Caixa->isHidden());
    QCOMPARE(w->RadioGroup4->checkedId(), 1);

    // "Visualizar" before a student: nothing printed
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{"Selecione um Aluno"});
    QVERIFY(!w->previa());

    // a code not in the register, the picker closed without a choice
    msgs.limpa();
    w->EscolheAluno(QStringLiteral("999999"));
    int modo = 0;
    // Prepares the choice before the click, because the search dialog is modal and the click does
    // not return until it is closed. The text "nenhum" makes it close without a student.
    escolheNaConsulta(w, QStringLiteral("nenhum"), &modo);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // Two messages are expected, one for the unknown code given directly and one for the dialog
    // closed without a choice.
    QCOMPARE(msgs.textos(), (QStringList{"Aluno não encontrado!", "Aluno não encontrado!"}));
    QVERIFY(!w->aluno());
    // a student without an enrolment in the year
    msgs.limpa();
    // BRUNO is in the register but enrolled in 2022 only, while the window's year is 2023. He gets
    // a message of his own and must not remain as the chosen student.
    escolheNaConsulta(w, QStringLiteral("000002"), &modo);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(modo, int(ModoConsulta::Alunos));
    QCOMPARE(msgs.textos(), QStringList{"Aluno não matriculado neste ano letivo."});
    QVERIFY(!w->aluno());
    // the student enrolled: the series without the class letter
    msgs.limpa();
    escolheNaConsulta(w, QStringLiteral("000001"), &modo);
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w->aluno());
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000001"));
    QCOMPARE(w->Edit2->text(), QStringLiteral("ANA SOUZA"));
    // The class "6º ANO A" loses its letter but keeps the space before it.
    QCOMPARE(w->Edit1->text(), QStringLiteral("6º ANO "));
    // The class to attend starts as the current one; the user has to type the next one, as
    // janelaVisualiza does.
    QCOMPARE(w->Edit3->text(), QStringLiteral("6º ANO "));
    QCOMPARE(w->Edit5->text(), QStringLiteral("Ensino Fundamental"));
    QCOMPARE(w->Edit6->text(), QStringLiteral("Ensino Fundamental"));
    QCOMPARE(w->aluno()->resultado, TextosResultado::Aprovado);

    // the panels follow the kind
    const QList<std::pair<bool, bool>> paineis = {{false, true}, {false, true}, {false, true}, {false, true},
                                                  {true, true},  {true, false}, {true, false}};
    // The window starts with the panels of a low kind, so going down from 6 makes each click a
    // real change. Panel4 belongs to kinds 4 to 6, and the box with the signers is absent for 5
    // and 6.
    for (int tipo = 6; tipo >= 0; --tipo) {
        QTest::mouseClick(w->RadioGroup1->button(tipo), Qt::LeftButton);
        QCOMPARE(!w->Panel4->isHidden(), paineis[tipo].first);
        QCOMPARE(!w->RadioGroup2Caixa->isHidden(), paineis[tipo].second);
    }

    // a delivery term that is not an integer: the message, 60 again, the focus back
    msgs.limpa();
    // Activates the window again, since the search dialogs opened above may have taken the focus.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Edit7->setFocus();
    QVERIFY(w->Edit7->hasFocus());
    w->Edit7->selectAll();
    QTest::keyClicks(w->Edit7, QStringLiteral("sessenta"));
    // Leaving the field with Tab is what starts the check of the typed term.
    QTest::keyClick(w->Edit7, Qt::Key_Tab);
    QCOMPARE(msgs.textos(), QStringList{"Prazo não é válido!"});
    QCOMPARE(w->Edit7->text(), QStringLiteral("60"));
    QCOMPARE(w->PrazoEntrega(), 60);
    // The focus returns to the field although Tab was moving it on, so the user can correct the
    // value at once.
    QCOMPARE(QApplication::focusWidget(), w->Edit7);
    w->Edit7->selectAll();
    QTest::keyClicks(w->Edit7, QStringLiteral("30"));
    QTest::keyClick(w->Edit7, Qt::Key_Tab);
    QCOMPARE(w->PrazoEntrega(), 30);

    // the suspension's dates follow the days and the start; days that are no number leave them
    QTest::mouseClick(w->RadioGroup1->button(DeclaracaoSuspensao), Qt::LeftButton);
    w->DateEdit1->setData(QDate(2023, 3, 10));
    w->Edit4->setText(QStringLiteral("1"));
    // Called directly because setText does not leave the field. Friday the 10th plus 1 is Monday
    // the 13th, and plus 2 is Tuesday the 14th.
    w->Edit4Exit();
    QCOMPARE(w->DateEdit2->Data(), QDate(2023, 3, 13));
    QCOMPARE(w->DateEdit3->Data(), QDate(2023, 3, 14));
    w->Edit4->setFocus();
    w->Edit4->selectAll();
    QTest::keyClicks(w->Edit4, QStringLiteral("dois"));
    QTest::keyClick(w->Edit4, Qt::Key_Tab);
    // The text "dois" is not a number, so the dates worked out before it stay.
    QCOMPARE(w->DateEdit2->Data(), QDate(2023, 3, 13));
    QCOMPARE(w->DateEdit3->Data(), QDate(2023, 3, 14));
    msgs.limpa();
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    // The field still reads "dois", so the text falls back to 1 day, which here agrees with the
    // dates that were kept.
    QVERIFY(w->memo().first().contains(QStringLiteral("por 1 (um) dia a partir do dia 10/03/2023 até o dia "
                                                      "13/03/2023 com retorno no dia 14/03/2023.")));
}

// "Visualizar": the page of the kind chosen with the window's inputs, and the word-processor
// kind written to the documents folder (or its missing template reported).
void TesteDeclaracao::janelaVisualiza()
{
    Mensagens::Gravador msgs;
    QStringList abertos;
    // Replaces the program that would open the finished document: the path is only noted.
    // Returning false tells the caller that nothing was opened, and the message with the path is
    // then expected below.
    Planilha::defineAbridor([&](const QString &a) {
        abertos << a;
        return false;
    });
    auto *w = new TF_Declaracao(nullptr, ConexaoTeste);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    std::unique_ptr<TF_Declaracao> guarda(w);
    w->show();
    // Chooses the student by code; the way through the search dialog is covered by the test before
    // this one.
    w->EscolheAluno(QStringLiteral("000001"));
    QVERIFY(w->aluno());
    QTest::mouseClick(w->RadioGroup1->button(DeclaracaoAprovacao), Qt::LeftButton);
    w->Edit3->setText(QStringLiteral("7º ano"));
    // Button 2 is the secretary, which the fourth label of the page confirms.
    QTest::mouseClick(w->RadioGroup2->button(2), Qt::LeftButton);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList());
    QVERIFY(w->previa() && w->impresso());
    const QList<Relatorio::Desenhado> itens = w->impresso()->itens();
    QCOMPARE(textoItem(itens, QStringLiteral("ppLabel1")), QStringLiteral("DECLARAÇÃO"));
    QCOMPARE(textoItem(itens, QStringLiteral("ppLabel4")), QStringLiteral("Secretário(a)"));
    const QString texto = textoItem(itens, QStringLiteral("ppMemo1"));
    // Start and end are checked separately, because the window prints the current day, which only
    // the second check works out.
    QVERIFY2(texto.startsWith(QStringLiteral("Declaro para os devidos fins que o aluno (a) ANA SOUZA  filho(a) de "
                                             "JOSÉ SOUZA e MARIA SOUZA, natural de SALVADOR, nascido no dia 5 de Março "
                                             "de 2010 foi APROVADO(A) no 6º ANO  do Ensino Fundamental no ano letivo "
                                             "2023 neste Estabelecimento de Ensino.  O aluno(a) está apto(a) a cursar "
                                             "o 7º ANO do Ensino Fundamental.")),
             qPrintable(texto));
    QVERIFY2(texto.endsWith(QStringLiteral("PORTO/BA,") + DataExtenso(QDate::currentDate())), qPrintable(texto));

    // the word-processor kind, its template missing from the program folder
    QFile::remove(m_programa->caminho(QStringLiteral("modelo.odt")));
    QDir(PastaDocumentos::pasta()).removeRecursively();
    QTest::mouseClick(w->RadioGroup1->button(DeclaracaoWordTeste), Qt::LeftButton);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("O modelo ") + m_programa->caminho(QStringLiteral("modelo.odt"))
                                        + QStringLiteral(" não foi encontrado.")});
    // Accepts both outcomes of a run that writes nothing: the folder was not created, or it was
    // created and is empty.
    QVERIFY(!QFileInfo::exists(PastaDocumentos::pasta()) || QDir(PastaDocumentos::pasta()).isEmpty());
    // ... and delivered
    msgs.limpa();
    // QFile::copy refuses to overwrite, so it succeeds only because the template was removed
    // above.
    QVERIFY(QFile::copy(QStringLiteral(SORVANTECA_FONTES "/modelo.odt"),
                        m_programa->caminho(QStringLiteral("modelo.odt"))));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    const QString arquivo = QDir(PastaDocumentos::pasta()).filePath(QStringLiteral("ANA SOUZA.odt"));
    QCOMPARE(w->arquivoWord(), arquivo);
    // The opener must have been called once, with the very path the window reports; the failed
    // attempt before it must not have reached it.
    QCOMPARE(abertos, QStringList{arquivo});
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Documento gravado em ") + arquivo});
    QVERIFY(PlanilhaLida::parte(arquivo, QStringLiteral("content.xml")).contains("Aluno(a): ANA SOUZA</text:p>"));
}

// Supplies main with a QApplication, which the windows need. The .moc below holds the meta-object
// code that lets Qt Test find the slots of this class.
QTEST_MAIN(TesteDeclaracao)
#include "tst_declaracao.moc"
