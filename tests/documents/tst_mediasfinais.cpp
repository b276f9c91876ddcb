/*
 * Checks the averages of a student's year twice: first as plain calculations on marks built in
 * memory, then through the two windows that print them, TF_Certificado and TF_MediasAlunos.
 * initTestCase fills one database that the later tests share, while init puts the context back to
 * 2023 with user type "A" and starts a new message recorder before a test runs. The window tests
 * set the context, open a window on that database, click its print button, and then read either
 * the printed items grouped by id or the last recorded message. Rows written during a test stay in
 * the database for the tests after it.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Certificado.h"
#include "Contexto.h"
#include "MediasAlunos.h"
#include "MediasFinais.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest/QTest>

using namespace MediasFinais;

namespace {

// "10,10,-,5,5": the five marks of a grade row, "-" for a mark not given.
LinhaNota linhaDe(const QString &notas)
{
    LinhaNota l;
    const QStringList n = notas.split(u',');
    // Parts after the fifth are ignored, and a list with fewer than five leaves the remaining
    // marks untouched, just as "-" does. A mark not given is therefore different from a mark of 0.
    for (int i = 0; i < 5 && i < n.size(); ++i)
        if (n[i].trimmed() != QLatin1String("-"))
            l.nota[size_t(i)] = CalculoNotas::centesimos(QVariant(n[i].trimmed()));
    return l;
}

// A year's settings: its number of periods, or none (no settings row).
ParametrosNotas anoDe(int periodos)
{
    ParametrosNotas p;
    // With 0 the object stays as constructed, which stands for a year without a settings row.
    // MediasDasLinhas then has to give a partial average of 0 and still divide the final one by
    // five.
    if (periodos > 0) {
        p.temLinha = true;
        p.inicio[0] = QDate(2023, 2, 1);
        p.periodos = periodos;
    }
    return p;
}

// The same number goes into both averages, so a table built from these rows must give equal
// partial and final class means.
QVariantMap linhaTabela(const char *aluno, const char *nome, double final)
{
    return {{QStringLiteral("Aluno"), QString::fromUtf8(aluno)},
            {QStringLiteral("Aluno1"), QString::fromUtf8(nome)},
            {QStringLiteral("MediaParcial"), final},
            {QStringLiteral("MediaFinal"), final}};
}

// Values come in table order, so the result shows how the rows are sorted. A row without the key
// adds an empty string, which keeps the list as long as the table.
QStringList campo(const QList<QVariantMap> &tabela, const char *nome)
{
    QStringList r;
    for (const QVariantMap &l : tabela)
        r << l.value(QString::fromUtf8(nome)).toString();
    return r;
}

} // namespace

// The two averages of a student's year, the class means, the hub's MÉDIA FINAL and the averages
// report.
//
// 2023: five periods; 2024: four periods; 2025 has no settings row.
// Classes 000001 "1º ANO A" (MATEMÁTICA, PORTUGUÊS; open in 2023 and 2024), 000002 "2º ANO B"
// (MATEMÁTICA; 2023), 000003 "3º ANO C" (2023, no students).
// 2023, in 000001: ANA 10s and 5,5,5,5,-; BRUNO no grade rows; CARLA 6s in MATEMÁTICA and 10s
// in CIÊNCIAS (outside the curriculum), also enrolled in 000002. In 000002: EDU 7s.
// 2024, in 000001: DANIEL 10,10,10,10,- and 5,5,5,5,-; in 000003: FABIO, without grade rows.
// Teacher 000009 teaches in 000002 in 2023.
class TesteMediasFinais : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase once before the tests, and init and cleanup around each test
    // function and each of its data rows. A slot ending in _data supplies the rows for the slot of
    // the same name and is not run as a test.
    void initTestCase();
    void init();
    void cleanup();

    void medias_data();
    void medias();
    void mediasGeraisEOrdem();
    void textoMediaGeral_data();
    void textoMediaGeral();

    void hub_data();
    void hub();
    void hubMensagens();

    void relatorio_data();
    void relatorio();
    void relatorioMensagens();
    void professorVeSuasTurmas();
    void contextoFicaComoEstava();
    void pdfDoRelatorio();

private:
    std::unique_ptr<TF_MediasAlunos> abreRelatorio(int ano, const QStringList &turmas, int ordem = 0);

    // Filled once and never emptied between tests, so the expected lists and means below depend on
    // the whole set of rows inserted in initTestCase. A student or grade row added there can
    // change several expectations.
    std::unique_ptr<BancoTeste> m_banco;
    // Renewed for each test run, so ultimo() and textos() hold nothing left by an earlier test.
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
};

void TesteMediasFinais::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    const BancoTeste &b = *m_banco;
    // The values are appended to this prefix further down. A null in Nota5 is a mark not given:
    // for 2023 it still counts as a zero in a fifth period, while for 2024, with four periods, it
    // has no effect.
    const QString notas = QStringLiteral(
        "insert into tnota (Ano, Aluno, Turma, Turma1, Diciplina, Nota1, Nota2, Nota3, Nota4, Nota5) values ");
    // The statements run in order, and the first one refused ends the set-up with its SQL as the
    // message; Qt Test then runs none of the tests. CARLA's enrolment in 000002 is inserted before
    // the one in 000001, so a report that followed insertion order would put her under 2º ANO B
    // and fail.
    for (const QString &s : QStringList{
             QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '1º ANO A'), "
                            "('000002', '2º ANO B'), ('000003', '3º ANO C')"),
             QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000001', 'M'), "
                            "(2024, '000001', 'M'), (2023, '000002', 'T'), (2023, '000003', 'N'), (2024, '000003', 'N')"),
             QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova) values ('000001', 'MATEMÁTICA', "
                            "'S'), ('000002', 'PORTUGUÊS', 'S'), ('000003', 'CIÊNCIAS', 'S')"),
             QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000001'), "
                            "(2, '000001', '000002'), (3, '000002', '000001')"),
             QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE, "
                            "tipounidade) values (2023, 5, 5, 75, 200, '2023-02-01', '5'), "
                            "(2024, 5, 5, 75, 200, '2024-02-01', '4')"),
             QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BRUNO'), "
                            "('000003', 'CARLA'), ('000004', 'DANIEL'), ('000005', 'EDU'), ('000006', 'FABIO')"),
             QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                            "('000003', 'CARLA', '000002', '2º ANO B', 2023), "
                            "('000001', 'ANA', '000001', '1º ANO A', 2023), "
                            "('000002', 'BRUNO', '000001', '1º ANO A', 2023), "
                            "('000003', 'CARLA', '000001', '1º ANO A', 2023), "
                            "('000005', 'EDU', '000002', '2º ANO B', 2023), "
                            "('000004', 'DANIEL', '000001', '1º ANO A', 2024), "
                            "('000006', 'FABIO', '000003', '3º ANO C', 2024)"),
             notas
                 + QString(
                     "(2023, '000001', '000001', '1º ANO A', '000001', 10, 10, 10, 10, 10), "
                     "(2023, '000001', '000001', '1º ANO A', '000002', 5, 5, 5, 5, null), "
                     "(2023, '000003', '000001', '1º ANO A', '000001', 6, 6, 6, 6, 6), "
                     "(2023, '000003', '000001', '1º ANO A', '000003', 10, 10, 10, 10, 10), "
                     "(2023, '000005', '000002', '2º ANO B', '000001', 7, 7, 7, 7, 7), "
                     "(2024, '000004', '000001', '1º ANO A', '000001', 10, 10, 10, 10, null), "
                     "(2024, '000004', '000001', '1º ANO A', '000002', 5, 5, 5, 5, null)"),
             QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                            "('000009', '000002', '000001', 2023)"),
             QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO', Cabecalho1 = 'PREFEITURA'"),
         })
        QVERIFY2(b.exec(s), qPrintable(s));
}

void TesteMediasFinais::init()
{
    // cleanup has already destroyed the previous recorder, so two never exist at once. Without
    // that, make_unique would build the new one before the assignment destroyed the old.
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    Contexto().reinicia();
    // The starting point for the tests; those that need another year or a teacher user set it
    // themselves before opening a window.
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
}

void TesteMediasFinais::cleanup() { m_mensagens.reset(); }

void TesteMediasFinais::medias_data()
{
    QTest::addColumn<int>("periodos"); // 0: the year has no settings row
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<double>("parcial");
    QTest::addColumn<double>("final");

    // The missing mark counts as zero: the rows average 50 / 5 = 10 and 20 / 5 = 4, and (10 + 4) /
    // 2 = 7.0. Dividing the second row by its four marks would give 7.5.
    QTest::newRow("cinco períodos, uma nota faltando")
        << 5 << QStringList{QStringLiteral("10,10,10,10,10"), QStringLiteral("5,5,5,5,-")} << 7.0 << 7.0;
    // The same marks without the fifth period: 40 / 4 = 10 and 20 / 4 = 5, so the average is 7.5.
    QTest::newRow("quatro períodos")
        << 4 << QStringList{QStringLiteral("10,10,10,10,-"), QStringLiteral("5,5,5,5,-")} << 7.5 << 7.5;
    // the partial average is rounded to hundredths, the final one is not
    QTest::newRow("três períodos: só o arredondamento difere")
        << 3 << QStringList{QStringLiteral("7,7,6,-,-")} << 6.67 << 20.0 / 3;
    // A single 8 over five periods gives 8 / 5 = 1.6, not 8.
    QTest::newRow("notas em um só período contam zero nos outros")
        << 5 << QStringList{QStringLiteral("8,-,-,-,-")} << 1.6 << 1.6;
    // The marks add up to 30.85, and 30.85 / 4 = 7.7125; only the partial average is cut to two
    // decimals, 7.71.
    QTest::newRow("notas decimais") << 4 << QStringList{QStringLiteral("7.5,8.25,6,9.1,-")} << 7.71 << 7.7125;
    QTest::newRow("ano sem configuração: parcial vazia, final por cinco")
        << 0 << QStringList{QStringLiteral("10,10,10,10,10")} << 0.0 << 10.0;
    // No rows must give 0 for both averages rather than a division by zero.
    QTest::newRow("sem linhas") << 5 << QStringList{} << 0.0 << 0.0;
}

void TesteMediasFinais::medias()
{
    QFETCH(int, periodos);
    QFETCH(QStringList, linhas);
    QFETCH(double, parcial);
    QFETCH(double, final);
    // The five fields before the marks are left empty below, so these averages rest on the marks
    // and the year's settings alone.
    QList<NotaLida> notas;
    for (const QString &l : linhas)
        notas.append({{}, {}, {}, {}, {}, linhaDe(l)});
    const Medias m = MediasDasLinhas(notas, anoDe(periodos));
    QCOMPARE(m.linhas, int(linhas.size()));
    // An absolute tolerance also suits the rows that expect 0.0, where a relative one would ask
    // for an exact zero. It is still fine enough to tell 6.67 from 20 / 3, and a failure prints 17
    // digits to show the difference.
    QVERIFY2(qAbs(m.parcial - parcial) < 1e-9, qPrintable(QString::number(m.parcial, 'g', 17)));
    QVERIFY2(qAbs(m.final - final) < 1e-9, qPrintable(QString::number(m.final, 'g', 17)));
    // the hub lists a student only when he has rows
    QCOMPARE(MontaMediaFinalAluno(QStringLiteral("000001"), QStringLiteral("ANA"), notas, anoDe(periodos)).has_value(),
             !linhas.isEmpty());
}

void TesteMediasFinais::mediasGeraisEOrdem()
{
    // An empty table must give 0, not the result of dividing by zero rows.
    QCOMPARE(CalculaMediasGerais({}).final, 0.0);
    QList<QVariantMap> t{linhaTabela("000003", "BRUNO", 7.0), linhaTabela("000001", "ÁLVARO", 0.0),
                         linhaTabela("000002", "ANA", 7.0), linhaTabela("000004", "ana maria", 5.5)};
    // students with 0 lower the means
    const MediasGerais g = CalculaMediasGerais(t);
    // 7 + 0 + 7 + 5.5 = 19.5 over four students is 4.875. Leaving ÁLVARO's 0 out would give 6.5.
    QCOMPARE(g.final, 19.5 / 4);
    QCOMPARE(g.parcial, 19.5 / 4);

    Ordena(t, Ordem::Nome); // accents and case ignored, as the server orders names
    // The names come out as ÁLVARO, ANA, ana maria, BRUNO. A plain comparison of character codes
    // would put ÁLVARO last, after "ana maria".
    QCOMPARE(campo(t, "Aluno"), (QStringList{"000001", "000002", "000004", "000003"}));
    Ordena(t, Ordem::Codigo);
    QCOMPARE(campo(t, "Aluno"), (QStringList{"000001", "000002", "000003", "000004"}));
    // "Média Final (desc)": the lowest first; a tie keeps the order it had
    Ordena(t, Ordem::MediaFinal);
    // ANA (000002) and BRUNO (000003) tie at 7.0. ANA comes first only because the table was
    // sorted by code just before; in the list as first built BRUNO stood ahead of her, so the
    // order of these sorts matters.
    QCOMPARE(campo(t, "Aluno"), (QStringList{"000001", "000004", "000002", "000003"}));
}

void TesteMediasFinais::textoMediaGeral_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<bool>("virgula");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ponto") << 6.2 << false << QStringLiteral("6.2");
    QTest::newRow("vírgula") << 6.2 << true << QStringLiteral("6,2");
    // 6.25 is exact in binary, a true tie between 6.2 and 6.3, so this row fixes that halves go up
    // instead of to the even digit.
    QTest::newRow("arredonda para cima") << 6.25 << true << QStringLiteral("6,3");
    QTest::newRow("zero") << 0.0 << true << QStringLiteral("0,0");
    // Without the comma option the text has a point for decimals and a comma between thousands;
    // with it, as the next row shows, the thousands are not separated.
    QTest::newRow("milhares no formato da execução") << 1234.56 << false << QStringLiteral("1,234.6");
    QTest::newRow("sem milhares com a vírgula") << 1234.56 << true << QStringLiteral("1234,6");
}

void TesteMediasFinais::textoMediaGeral()
{
    QFETCH(double, valor);
    QFETCH(bool, virgula);
    QFETCH(QString, esperado);
    QCOMPARE(TextoMediaGeral(valor, virgula), esperado);
}

void TesteMediasFinais::hub_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("turma");
    // The id of the button clicked in RadioGroup2: 0 sorts by code and 2 by final average, lowest
    // first.
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("finais");
    QTest::addColumn<QString>("geral");
    // The class name expected in the title. It is empty when the list has no rows, because the
    // title takes it from them.
    QTest::addColumn<QStringList>("serieAno");

    const QStringList primeiroAno{QStringLiteral("1º ANO A")};
    // BRUNO has no grade rows: not listed; CARLA's CIÊNCIAS is outside the class's curriculum
    QTest::newRow("por código") << 2023 << "000001" << 0 << QStringList{"000001", "000003"}
                                << QStringList{"7.0", "6.0"} << QStringLiteral("6.5") << primeiroAno;
    // CARLA has 6.0 from MATEMÁTICA alone; counting her CIÊNCIAS would make it (6 + 10) / 2 = 8.0.
    // ANA has 7.0, so the class mean is (6 + 7) / 2 = 6.5.
    QTest::newRow("média final: a menor primeiro") << 2023 << "000001" << 2 << QStringList{"000003", "000001"}
                                                   << QStringList{"6.0", "7.0"} << QStringLiteral("6.5")
                                                   << primeiroAno;
    // DANIEL has (40 / 4 + 20 / 4) / 2 = 7.5. Dividing by five periods would give 6.0, so this row
    // shows that the year's own settings are used.
    QTest::newRow("ano de quatro períodos") << 2024 << "000001" << 1 << QStringList{"000004"}
                                            << QStringList{"7.5"} << QStringLiteral("7.5") << primeiroAno;
    // students, none with grade rows: the list prints without rows, the means 0.0
    QTest::newRow("ninguém com notas") << 2024 << "000003" << 0 << QStringList{} << QStringList{}
                                       << QStringLiteral("0.0") << QStringList{};
}

void TesteMediasFinais::hub()
{
    QFETCH(int, ano);
    QFETCH(QString, turma);
    QFETCH(int, ordem);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, finais);
    QFETCH(QString, geral);
    QFETCH(QStringList, serieAno);
    // The window takes no year as an argument; it works with the context's year, which init had
    // set to 2023.
    Contexto().AnoBase = ano;
    TF_Certificado janela(nullptr, m_banco->nomeConexao());
    // The window is a local variable, so Qt must not delete it on close: it would be destroyed a
    // second time at the end of the scope.
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    janela.EscolheTurma(turma);
    // A disabled button ignores the click, and the test would then fail further on with a less
    // direct cause.
    QVERIFY(janela.BitBtn10->isEnabled());
    janela.RadioGroup2->button(ordem)->click();
    QTest::mouseClick(janela.BitBtn10, Qt::LeftButton);
    // impresso() is null when nothing was printed; the recorded messages then tell why the window
    // refused.
    QVERIFY2(janela.impresso(), qPrintable(m_mensagens->textos().join(u'|')));
    const auto id = ApoioImpressao::porId(janela.impresso()->itens());
    QCOMPARE(id.value(QStringLiteral("QRDBText4")), codigos);
    QCOMPARE(id.value(QStringLiteral("QRDBText12")), finais);
    // The seeded marks give no average with more than one decimal, so both average columns expect
    // the same texts.
    QCOMPARE(id.value(QStringLiteral("QRDBText3")), finais);
    // the hub's rows have no class name: the TURMA column stays blank; the title shows the class
    QVERIFY(id.value(QStringLiteral("QRDBText5")).join(QString()).isEmpty());
    // Joining makes no items and items with empty text compare as equal, which the case without
    // rows needs.
    QCOMPARE(id.value(QStringLiteral("QRDBText2")).join(QString()), serieAno.join(QString()));
    QCOMPARE(id.value(QStringLiteral("QRLabel7")), QStringList{geral});
    QCOMPARE(id.value(QStringLiteral("QRLabel8")), QStringList{geral});
    QCOMPARE(id.value(QStringLiteral("QRLabel1")), QStringList{QStringLiteral("RELATÓRIO - MÉDIA FINAL ")});
    // Printing from the hub leaves its year in the context. The averages report must not do so, as
    // contextoFicaComoEstava checks.
    QCOMPARE(Contexto().AnoDocumento, QString::number(ano));
}

void TesteMediasFinais::hubMensagens()
{
    TF_Certificado janela(nullptr, m_banco->nomeConexao());
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    QTest::mouseClick(janela.BitBtn10, Qt::LeftButton);
    QCOMPARE(m_mensagens->ultimo(), TextosDocumentos::SelecioneTurma);
    // In 2023 this class is open but has no enrolments, so the print is refused with a message. In
    // 2024 it has a student without grades, and hub expects an empty list to be printed instead.
    janela.EscolheTurma(QStringLiteral("000003"));
    QTest::mouseClick(janela.BitBtn10, Qt::LeftButton);
    QCOMPARE(m_mensagens->ultimo(), TextosDocumentos::TurmaSemAluno);
    QVERIFY(!janela.impresso());
}

// Goes through the report as a user would: year, classes, order, print. The window is returned
// whether or not it printed, so callers test impresso() first; the caller owns it, and what it
// printed is read while it is still alive.
std::unique_ptr<TF_MediasAlunos> TesteMediasFinais::abreRelatorio(int ano, const QStringList &turmas, int ordem)
{
    auto janela = std::make_unique<TF_MediasAlunos>(nullptr, m_banco->nomeConexao());
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->show();
    // The year must come before the ticks, because changing it changes the class list.
    janela->A_base->setValue(ano);
    // codigosTurma() runs parallel to the list, so a class is found by its position. A code that
    // the year or the user does not offer is passed over silently; if nothing gets ticked, the
    // window answers with its message asking for a class.
    for (int i = 0; i < janela->CheckListBox1->count(); ++i)
        if (turmas.contains(janela->codigosTurma().value(i)))
            janela->CheckListBox1->item(i)->setCheckState(Qt::Checked);
    janela->RadioGroup2->button(ordem)->click();
    QTest::mouseClick(janela->BitBtn10, Qt::LeftButton);
    return janela;
}

void TesteMediasFinais::relatorio_data()
{
    QTest::addColumn<int>("ano");
    // The order of the codes has no effect, since abreRelatorio ticks classes in list order. The
    // first case names 000002 first and still expects CARLA under 1º ANO A.
    QTest::addColumn<QStringList>("turmas");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QStringList>("descricoes");
    QTest::addColumn<QStringList>("finais");
    QTest::addColumn<QString>("geral");

    // CARLA once, under the first ticked class in the list; every subject of hers counts; BRUNO,
    // without grade rows, is listed with 0.0 and lowers the means
    QTest::newRow("duas turmas, por código")
        << 2023 << QStringList{"000002", "000001"} << 0 << QStringList{"000001", "000002", "000003", "000005"}
        << QStringList{"1º ANO A", "1º ANO A", "1º ANO A", "2º ANO B"} << QStringList{"7.0", "0.0", "8.0", "7.0"}
        << QStringLiteral("5,5");
    // CARLA has (6 + 10) / 2 = 8.0 here, against 6.0 in the hub, and the mean is (0 + 7 + 7 + 8) /
    // 4 = 5.5. ANA and EDU tie at 7.0 and stay in code order.
    QTest::newRow("média final: a menor primeiro")
        << 2023 << QStringList{"000001", "000002"} << 2 << QStringList{"000002", "000001", "000005", "000003"}
        << QStringList{"1º ANO A", "1º ANO A", "2º ANO B", "1º ANO A"} << QStringList{"0.0", "7.0", "7.0", "8.0"}
        << QStringLiteral("5,5");
    // With only 000002 ticked CARLA appears under that class, yet her 8.0 comes from grade rows
    // stored under 000001: the marks are taken for the student's year, not for the ticked class.
    // The mean is (8 + 7) / 2 = 7.5.
    QTest::newRow("uma turma") << 2023 << QStringList{"000002"} << 1 << QStringList{"000003", "000005"}
                               << QStringList{"2º ANO B", "2º ANO B"} << QStringList{"8.0", "7.0"}
                               << QStringLiteral("7,5");
    QTest::newRow("ano de quatro períodos") << 2024 << QStringList{"000001"} << 0 << QStringList{"000004"}
                                            << QStringList{"1º ANO A"} << QStringList{"7.5"} << QStringLiteral("7,5");
}

void TesteMediasFinais::relatorio()
{
    QFETCH(int, ano);
    QFETCH(QStringList, turmas);
    QFETCH(int, ordem);
    QFETCH(QStringList, codigos);
    QFETCH(QStringList, descricoes);
    QFETCH(QStringList, finais);
    QFETCH(QString, geral);
    const auto janela = abreRelatorio(ano, turmas, ordem);
    QVERIFY2(janela->impresso(), qPrintable(m_mensagens->textos().join(u'|')));
    const auto id = ApoioImpressao::porId(janela->impresso()->itens());
    QCOMPARE(id.value(QStringLiteral("QRDBText4")), codigos);
    QCOMPARE(id.value(QStringLiteral("QRDBText5")), descricoes);
    QCOMPARE(id.value(QStringLiteral("QRDBText12")), finais);
    QCOMPARE(id.value(QStringLiteral("QRDBText3")), finais);
    // The means are printed with a decimal comma here, unlike the hub's, while the averages in the
    // rows keep the point.
    QCOMPARE(id.value(QStringLiteral("QRLabel7")), QStringList{geral});
    QCOMPARE(id.value(QStringLiteral("QRLabel8")), QStringList{geral});
    // the list's rows have no SerieAno: the title's class line stays blank
    QVERIFY(id.value(QStringLiteral("QRDBText2")).join(QString()).isEmpty());
}

void TesteMediasFinais::relatorioMensagens()
{
    // no class ticked; a year without settings gets its settings row all the same
    QVERIFY(m_banco->valor(QStringLiteral("select count(*) from tanounidade where Ano = 2025")).toInt() == 0);
    // The settings row for 2025 is written although the print is refused, and it stays in the
    // shared database. The count of zero above therefore has to be taken before this window opens.
    auto janela = abreRelatorio(2025, {});
    QCOMPARE(m_mensagens->ultimo(), TextosDocumentos::SelecioneTurma);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from tanounidade where Ano = 2025")).toInt(), 1);
    QVERIFY(!janela->impresso());
    // ticked classes without enrolments
    janela = abreRelatorio(2023, {QStringLiteral("000003")});
    QCOMPARE(m_mensagens->ultimo(), TextosDocumentos::TurmasSemAlunos);
    QVERIFY(!janela->impresso());
    QVERIFY(janela->tabela().isEmpty());
}

void TesteMediasFinais::professorVeSuasTurmas()
{
    struct Caso
    {
        // These go into TipoUsuario and ProfessorVinculado of the context before the window is
        // built, since the window fills its class list according to the user.
        const char *tipo, *professor;
        int ano;
        QStringList turmas;
    };
    const Caso casos[] = {
        {"A", "", 2023, {"1º ANO A", "2º ANO B", "3º ANO C"}},
        {"P", "000009", 2023, {"2º ANO B"}},
        {"P", "000009", 2024, {}},
        {"P", "", 2023, {}}, // a teacher user without a linked teacher reaches nothing
    };
    for (const Caso &c : casos) {
        Contexto().TipoUsuario = QString::fromUtf8(c.tipo);
        Contexto().ProfessorVinculado = QString::fromUtf8(c.professor);
        TF_MediasAlunos janela(nullptr, m_banco->nomeConexao());
        janela.setAttribute(Qt::WA_DeleteOnClose, false);
        janela.show();
        // For 2023 the window already shows this year, so setting it changes nothing and the list
        // checked is the one filled on opening. For 2024 the list checked is the one made again
        // after the change.
        janela.A_base->setValue(c.ano);
        QStringList vistas;
        for (int i = 0; i < janela.CheckListBox1->count(); ++i)
            vistas << janela.CheckListBox1->item(i)->text();
        QCOMPARE(vistas, c.turmas);
    }
    // the teacher's list: only his class's students
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000009");
    // The print shows CARLA and EDU, the students enrolled in 000002. ANA and BRUNO, who are only
    // in 000001, must not appear.
    const auto janela = abreRelatorio(2023, {QStringLiteral("000002")});
    QVERIFY(janela->impresso());
    QCOMPARE(ApoioImpressao::porId(janela->impresso()->itens()).value(QStringLiteral("QRDBText4")),
             (QStringList{"000003", "000005"}));
}

void TesteMediasFinais::contextoFicaComoEstava()
{
    // A reference to the shared context, so the comparisons at the end read whatever the window
    // left there.
    TContextoTrabalho &c = Contexto();
    c.AnoBase = 2024;
    c.AnoDocumento = QStringLiteral("2024");
    // These four values differ from the 5, 5, 75 and 200 stored for both 2023 and 2024, so loading
    // either year's settings into the context would show in the comparisons below.
    c.MediaAno = 6.5;
    c.NotaProvaFinalAno = 4.5;
    c.MediaFreqAno = 80;
    c.DiasLetivosAno = 190;
    TF_MediasAlunos janela(nullptr, m_banco->nomeConexao());
    janela.setAttribute(Qt::WA_DeleteOnClose, false);
    janela.show();
    QCOMPARE(janela.A_base->value(), 2024);
    // 000001 and 000003 are open in 2024; 2023 adds 000002.
    QCOMPARE(janela.CheckListBox1->count(), 2);
    // the class list follows the window's year
    janela.A_base->setValue(2023);
    QCOMPARE(janela.CheckListBox1->count(), 3);
    // Item 0 is 1º ANO A, and its first student is ANA. With five periods she has (10 + 4) / 2 =
    // 7.0; with four, her PORTUGUÊS would be 5 and the average higher.
    janela.CheckListBox1->item(0)->setCheckState(Qt::Checked);
    QTest::mouseClick(janela.BitBtn10, Qt::LeftButton);
    QVERIFY(janela.impresso());
    // 2023's five periods were used, not the working year's four
    QCOMPARE(janela.tabela().value(0).value(QStringLiteral("MediaFinal")).toDouble(), 7.0);
    QCOMPARE(c.AnoBase, 2024);
    QCOMPARE(c.AnoDocumento, QStringLiteral("2024"));
    QCOMPARE(c.MediaAno, 6.5);
    QCOMPARE(c.NotaProvaFinalAno, 4.5);
    QCOMPARE(c.MediaFreqAno, 80.0);
    QCOMPARE(c.DiasLetivosAno, 190);
}

void TesteMediasFinais::pdfDoRelatorio()
{
    const auto janela = abreRelatorio(2023, {QStringLiteral("000001"), QStringLiteral("000002")});
    QVERIFY(janela->impresso());
    // The folder and the PDF in it are removed when this object goes out of scope, so the text has
    // to be read before the test ends.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("medias.pdf"));
    QVERIFY(janela->impresso()->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    // Only the presence of these texts is checked, not their place on the page. "5,5" is the mean
    // of the four students in the two classes, and a failure prints the whole extracted text.
    for (const QString &s : {QStringLiteral("ESCOLA MUNICIPAL MODELO"), QStringLiteral("RELATÓRIO - MÉDIA FINAL"),
                             QStringLiteral("MÉDIA PARCIAL"), QStringLiteral("CARLA"), QStringLiteral("Médias geral"),
                             QStringLiteral("5,5")})
        QVERIFY2(texto.contains(s), qPrintable(s + QStringLiteral(" em:\n") + texto));
}

// Creates the application object that the windows need and runs the test slots. The .moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TesteMediasFinais)
#include "tst_mediasfinais.moc"
