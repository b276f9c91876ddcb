/*
 * Builds individual student report sheets from a small school database and checks what lands on
 * them, item by item. The fixture is loaded once and a default whole-class bundle is drawn from
 * it; the tests of layout, cells and overflow read that stored list of drawn items. The other
 * tests copy the default options, change a few fields or table columns, and draw again from the
 * same database. Since that database is shared, a test that alters it puts the tables back for the
 * tests that run after it.
 */
#include "ApoioImpressao.h"
#include "../grades/ApoioNotas.h"
#include "FichaIndividual.h"
#include "Relatorio.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

using ApoioImpressao::comId;
using ApoioNotas::executa;

namespace {

// A class 000001 "6º ANO A" of 2023 with 17 curriculum subjects 000001..000017 (print order A..Q;
// 000001 MATEMÁTICA, 000002 ARTES that fails nobody, the rest "DISCIPLINA NN"), pass mark 5.0.
// Enrolled, in code order: CARLA (000001, no grade rows), ANA (000002: every subject, exempt from
// 000003, a council mark 4.0 in 000004, a grade row of a subject outside the curriculum), BRUNO
// (000003: two subjects, dismissed in the year).
bool escola(const BancoTeste &b)
{
    // Both lists are built in one loop so that the subject table and the class curriculum get the
    // same 17 codes. Subject 000099 is inserted separately and stays out of the curriculum list.
    QStringList disciplinas, grade;
    for (int i = 1; i <= 17; ++i) {
        const QString nome = i == 1 ? QStringLiteral("MATEMÁTICA")
                             : i == 2 ? QStringLiteral("ARTES")
                                      : QStringLiteral("DISCIPLINA %1").arg(i, 2, 10, QLatin1Char('0'));
        // For i = 3 this gives ('000003', 'DISCIPLINA 03', 'S', 'C'). The last letter is the print
        // sequence, so i = 17 ends at 'Q' and code order equals print order within the curriculum.
        disciplinas << QStringLiteral("('%1', '%2', '%3', '%4')")
                           .arg(QString::number(i).rightJustified(6, u'0'), nome, i == 2 ? "N" : "S",
                                QChar(u'A' + i - 1));
        grade << QStringLiteral("('000001', '%1')").arg(QString::number(i).rightJustified(6, u'0'));
    }
    // The order of the statements matters: ANA's grade rows are selected from tdisciplina, so the
    // subjects, 000099 included, must be there first. That gives her 18 grade rows against 17
    // curriculum subjects. Her enrolment of 2022 is the only one in class 000002, which leaves
    // that class without students in 2023.
    return executa(
        b, {QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', Rua = 'RUA DAS FLORES, 10', "
                           "Cep = '55000-000', Cidade = 'VILA NOVA', Estado = 'PE', Secretario = 'SÔNIA SECRETÁRIA', "
                           "SecretarioRegN = 'R-1', Diretor = 'DÉBORA DIRETORA', DiretorRegN = 'R-2', "
                           "DiretorAutN = 'A-2', subdiretor = 'VÍTOR VICE', subdiretorregn = 'R-3', "
                           "subdiretorautn = 'A-3'"),
            QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, DiasLetivos, Un1DE) values "
                           "(2023, 5, 5, 200, '2023-02-01')"),
            QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values "
                           "('000001', '6º ANO A', '01', '6A', '006'), ('000002', '7º ANO B', '01', '7B', '007')"),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) values ")
                + disciplinas.join(u','),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) values "
                           "('000099', 'FORA DA GRADE', 'S', 'A')"),
            QStringLiteral("insert into titemturma (Turma, Disciplina) values ") + grade.join(u','),
            QStringLiteral("insert into taluno (Codigo, Aluno, Endereco, Bairro, Cidade, Naturalidade, Pai, Mae, "
                           "DataNasc, Dispensa01) values "
                           "('000001', 'CARLA', null, null, null, null, null, null, null, null), "
                           "('000002', 'ANA', 'RUA A, 1', 'CENTRO', 'VILA NOVA', 'RECIFE', 'JOÃO', 'MARIA', "
                           "'2011-04-09', '000003'), "
                           "('000003', 'BRUNO', null, null, null, null, null, 'BEATRIZ', null, null)"),
            QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, Ativo) values ('000001', '000001', 2023, 'A'), "
                           "('000002', '000001', 2023, 'A'), ('000003', '000001', 2023, 'A'), "
                           "('000002', '000002', 2022, 'A')"),
            // ANA: in MATEMÁTICA 4.9 and 5.0 in the first periods, a 0 in the third, none in the fifth; 6.0 elsewhere
            QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Diciplina1, Nota1, Nota2, "
                           "Nota3, Nota4, Nota5, F1, F2) select 2023, '000002', 'ANA', '000001', '6º ANO A', Codigo, "
                           "Disciplina, if(Codigo = '000001', 4.9, 6), if(Codigo = '000001', 5.0, 6), "
                           "if(Codigo = '000001', 0, 6), 6, if(Codigo = '000001', null, 6), 2, 0 from tdisciplina "
                           "order by Codigo"),
            QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Diciplina1, Nota1, Nota2, "
                           "Nota3, Nota4) values (2023, '000003', 'BRUNO', '000001', '6º ANO A', '000001', "
                           "'MATEMÁTICA', 7, 7, 7, 7), (2023, '000003', 'BRUNO', '000001', '6º ANO A', '000002', "
                           "'ARTES', 8, 8, 8, 8)"),
            QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                           "(2023, '000002', '000004', 'APR', 4.0)"),
            QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000003', 2023, '2023-08-01', 'D')")});
}

// The base each test starts from; a test overrides just the fields it is about. Fields not set
// here, such as todaTurma, continuum, vice and assinaturaDigital, keep the defaults of
// OpcoesFicha, and the expected values of the tests on the default bundle rely on those defaults.
OpcoesFicha opcoes()
{
    // Class, year and description must agree with the rows that escola() inserts, because the
    // sheets are looked up by them.
    OpcoesFicha o;
    o.ano = 2023;
    o.turma = QStringLiteral("000001");
    o.descricaoTurma = QStringLiteral("6º ANO A");
    o.data = QDate(2023, 12, 5);
    // Deliberately different from descricaoTurma, so a test can tell which of the two texts was
    // printed under the same label.
    o.anos = QStringLiteral("6º/7º anos");
    return o;
}

// The item of an id in a document of the bundle, on a grid row (-1: any row).
const Relatorio::Desenhado *item(const QList<Relatorio::Desenhado> &itens, int documento, const QString &id,
                                 int linha = -1)
{
    // First match in drawing order wins. An id can repeat within one document, once per grid or
    // page, so a check on one grid has to give the row: "d1" in document 0 is MATEMÁTICA on row 0
    // and the 17th subject on row 1.
    for (const Relatorio::Desenhado &d : itens)
        if (d.documento == documento && d.id == id && (linha < 0 || d.linha == linha))
            return &d;
    // Null means the item was not drawn at all, which differs from an item drawn with empty text;
    // the photo and signature tests rest on that difference. A found pointer points into the list
    // passed in, so the caller must keep that list alive and unchanged while using it.
    return nullptr;
}

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot ending in _data
// is not a test itself: it fills the table from which the slot of the same name runs once per row.
class TesteFichaIndividual : public QObject
{
    Q_OBJECT
private slots:
    // Called by Qt Test before the other slots; if a check fails in here, none of the tests is
    // run, so they can rely on the database and on m_itens being filled.
    void initTestCase();
    void turmaEmOrdemDeNome();
    void celulas_data();
    void celulas();
    void maisDe16Disciplinas();
    void fechamento_data();
    void fechamento();
    void assinaturas_data();
    void assinaturas();
    void mensagens_data();
    void mensagens();
    void consultaQueFalhaPara();
    void foto_data();
    void foto();
    void pdf();

private:
    // One database for the whole run, made in initTestCase(). A change left in it by one test is
    // seen by the next ones.
    std::unique_ptr<BancoTeste> m_banco;
    QList<Relatorio::Desenhado> m_itens;   // the class's sheets with the defaults of opcoes()
};

void TesteFichaIndividual::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    // An empty message and a non-null report go together on success; mensagens() checks the
    // opposite pair.
    FichasIndividuais f = FichaIndividual(m_banco->db(), opcoes());
    QVERIFY2(f.mensagem.isEmpty(), qPrintable(f.mensagem));
    QVERIFY(f.fichas);
    m_itens = f.fichas->itens();
}

void TesteFichaIndividual::turmaEmOrdemDeNome()
{
    // Drawn again here because m_itens holds only the drawn items, while the document count and
    // the list of students without a sheet come from the result itself.
    FichasIndividuais f = FichaIndividual(m_banco->db(), opcoes());
    QVERIFY(f.fichas);
    // CARLA has no grade row: no sheet; ANA before BRUNO
    QCOMPARE(f.fichas->documentos(), 2);
    // A student who is enrolled but has no grades is reported by name instead of being dropped
    // silently or given an empty sheet.
    QCOMPARE(f.semFicha, QStringList{QStringLiteral("CARLA")});
    QCOMPARE(item(m_itens, 0, QStringLiteral("Aluno1"))->texto, QStringLiteral("ANA"));
    QCOMPARE(item(m_itens, 1, QStringLiteral("Aluno1"))->texto, QStringLiteral("BRUNO"));
    QCOMPARE(item(m_itens, 0, QStringLiteral("QRLabel1"))->texto, QStringLiteral("Ficha Individual do Ano Letivo de 2023"));
    // Joined from four columns of tempresa; the text is compared exactly, including the missing
    // space before the hyphen.
    QCOMPARE(item(m_itens, 0, QStringLiteral("QRMemo1"))->texto, QStringLiteral("RUA DAS FLORES, 10- CEP 55000-000 VILA NOVA/PE"));
    QCOMPARE(item(m_itens, 0, QStringLiteral("Filiacao"))->texto, QStringLiteral("JOÃO / MARIA"));
    // BRUNO has no father on record: the separator stays and the left side is empty.
    QCOMPARE(item(m_itens, 1, QStringLiteral("Filiacao"))->texto, QStringLiteral(" / BEATRIZ"));
    QCOMPARE(item(m_itens, 0, QStringLiteral("DataNasc"))->texto, QStringLiteral("09/04/2011"));
    // A null birth date is drawn as empty text; the item itself is still there.
    QCOMPARE(item(m_itens, 1, QStringLiteral("DataNasc"))->texto, QString());
    // The day has no leading zero here, unlike in the birth date above, and the month is written
    // out in Portuguese.
    QCOMPARE(item(m_itens, 0, QStringLiteral("ano"))->texto, QStringLiteral("VILA NOVA/PE,5 de Dezembro de 2023"));
    // with the continuum, "Série/ano:" is the years box
    QCOMPARE(item(m_itens, 0, QStringLiteral("QRLabel37"))->texto, QStringLiteral("6º/7º anos"));
}

// Cell ids are built in two ways. Marks use 10 * column + 2 * period and absences one more: column
// 1, period 1 is m12 and m13, column 3, period 5 is m40. Recovery and final average append 10 and
// 11 to the column number: m310, m311. The two meet at column 10, whose fifth period would be m110
// and m111, already taken by column 1, hence the suffix in m110a and m111a.
void TesteFichaIndividual::celulas_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("vermelho");
    // ANA's sheet, first grid: column 1 MATEMÁTICA, 2 ARTES, 3 exempt, 4 with a council mark
    QTest::newRow("nome na vertical") << "d1" << "M\nA\nT\nE\nM\nÁ\nT\nI\nC\nA\n" << false;
    // 4.9 and 5.0 stand on both sides of the pass mark of 5.0: a mark is red only when strictly
    // below it.
    QTest::newRow("4.9 abaixo da média") << "m12" << "4.9" << true;
    QTest::newRow("5.0 na média") << "m14" << "5.0" << false;
    // A mark of 0 and a missing mark look the same, a black dash, although 0 is below the pass
    // mark.
    QTest::newRow("nota 0") << "m16" << "-" << false;
    QTest::newRow("sem nota") << "m20" << "-" << false;
    QTest::newRow("faltas do 1º período") << "m13" << "2" << false;
    QTest::newRow("faltas do ano") << "F01" << "2" << false;
    // ANA has marks of 6 stored for 000003 too; the exemption in Dispensa01 takes precedence over
    // them in the period cells, and the recovery and average cells stay empty.
    QTest::newRow("dispensada") << "m32" << "DISP" << false;
    QTest::newRow("dispensada no 5º período") << "m40" << "DISP" << false;
    QTest::newRow("dispensada sem recuperação") << "m310" << "" << false;
    QTest::newRow("dispensada sem média final") << "m311" << "" << false;
    // The five marks in 000004 are all 6.0, so the 4.0 in both cells can only come from the
    // council row in tconceitos. It is coloured by the same pass mark.
    QTest::newRow("conselho na recuperação") << "m410" << "4.0" << true;
    QTest::newRow("conselho na média final") << "m411" << "4.0" << true;
    QTest::newRow("média final acima") << "m211" << "6.0" << false;
    QTest::newRow("coluna 10, 4º período") << "m108" << "6.0" << false;
    QTest::newRow("coluna 10, 5º período") << "m110a" << "6.0" << false;
    QTest::newRow("coluna 10, faltas do 5º período") << "m111a" << "-" << false;
    QTest::newRow("coluna 1, recuperação") << "m110" << "-" << false;
    // 4.9 + 5.0 + 0 + 6 is 15.9, and 15.9 / 5 = 3.18, shown as 3.2. The missing fifth mark thus
    // counts as zero in the average; dividing by the four stored marks would give 4.0.
    QTest::newRow("média final abaixo") << "m111" << "3.2" << true;
    QTest::newRow("coluna 16, 4º período") << "m168" << "6.0" << false;
    QTest::newRow("coluna 16, média final") << "m1611" << "6.0" << false;
    QTest::newRow("coluna 16, faltas do ano") << "F16" << "2" << false;
}

void TesteFichaIndividual::celulas()
{
    QFETCH(QString, id);
    QFETCH(QString, texto);
    QFETCH(bool, vermelho);
    // Row 0 restricts the search to the first grid, since the second one repeats the same ids.
    const Relatorio::Desenhado *d = item(m_itens, 0, id, 0);
    QVERIFY2(d, qPrintable(id));
    QCOMPARE(d->texto, texto);
    QCOMPARE(d->cor, vermelho ? QColor(Qt::red) : QColor(Qt::black));
}

void TesteFichaIndividual::maisDe16Disciplinas()
{
    // ANA's 17 subjects: the 17th on a second grid of the next page, with the same item ids
    const Relatorio::Desenhado *d16 = item(m_itens, 0, QStringLiteral("d16"), 0);
    // A grid holds 16 columns, so subject 17 starts again at column 1 of row 1 and is found as
    // "d1", not "d17".
    const Relatorio::Desenhado *d17 = item(m_itens, 0, QStringLiteral("d1"), 1);
    QVERIFY(d16 && d17);
    // Names are drawn vertically, one character per line with a break after the last one too. The
    // space in "DISCIPLINA 16" keeps a line of its own.
    QCOMPARE(d16->texto, QStringLiteral("D\nI\nS\nC\nI\nP\nL\nI\nN\nA\n \n1\n6\n"));
    QCOMPARE(d17->texto, QStringLiteral("D\nI\nS\nC\nI\nP\nL\nI\nN\nA\n \n1\n7\n"));
    QCOMPARE(d16->pagina, 1);
    // Pages are numbered from 1 through the whole bundle, not per student: ANA takes 1 and 2, so
    // BRUNO's single page is 3.
    QCOMPARE(d17->pagina, 2);
    QCOMPARE(item(m_itens, 0, QStringLiteral("m12"), 1)->texto, QStringLiteral("6.0"));
    QCOMPARE(item(m_itens, 0, QStringLiteral("m111"), 1)->texto, QStringLiteral("6.0"));
    // the second grid's other columns are empty, the subject outside the curriculum is not there
    QCOMPARE(item(m_itens, 0, QStringLiteral("d2"), 1)->texto, QString());
    // FORA DA GRADE is looked for in its vertical spelling, because that is how a subject name
    // would appear. The search covers the items of both students.
    for (const Relatorio::Desenhado &d : m_itens)
        QVERIFY(!d.texto.contains(QStringLiteral("F\nO\nR\nA")));
    // the student on the page of the second grid too, the closing sentence once, after the last grid
    QCOMPARE(comId(m_itens, QStringLiteral("Aluno1")).size(), 3);
    // One sentence per student, so two in the bundle, while the student's name is repeated on each
    // page, which makes three.
    const Relatorio::Desenhado *fecho = item(m_itens, 0, QStringLiteral("mSituacao"));
    QVERIFY(fecho);
    QCOMPARE(fecho->pagina, 2);
    QCOMPARE(comId(m_itens, QStringLiteral("mSituacao")).size(), 2);
    // BRUNO's sheet is one page (the third of the bundle) with its two subjects
    QCOMPARE(item(m_itens, 1, QStringLiteral("d2"))->texto, QStringLiteral("A\nR\nT\nE\nS\n"));
    QCOMPARE(item(m_itens, 1, QStringLiteral("d3"))->texto, QString());
    QCOMPARE(item(m_itens, 1, QStringLiteral("d1"))->pagina, 3);
    QCOMPARE(item(m_itens, 1, QStringLiteral("mSituacao"))->pagina, 3);
}

// Covers the closing sentence and the class label together, since both depend on the continuum
// option and the years text. Plain string literals in a row are stored as QString, decoded from
// UTF-8, so the columns must be declared as QString.
void TesteFichaIndividual::fechamento_data()
{
    QTest::addColumn<bool>("todaTurma");
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<bool>("continuum");
    QTest::addColumn<QString>("anos");
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("serieAno");
    const QString fim = QStringLiteral(" de acordo com o Regimento Interno deste Estabelecimento.");
    // ANA fails no subject but has 4.0 from the council: the council approves
    QTest::newRow("conselho, continuum") << true << "000002" << true << "6º/7º anos"
                                         << "À vista dos resultados obtidos, o(a) aluno(a) ANA é considerado(a) "
                                            "APROVADO(A) POR CONSELHO DE CLASSE no(a) Continuun Curricular 2020/2021 "
                                            "6º/7º anos do Ensino Fundamental"
                                                + fim
                                         << "6º/7º anos";
    // BRUNO dismissed ("D"): the sheet keeps the grade result; one student: the grade row's class
    QTest::newRow("desligado, sem continuum, sem ano")
        << false << "000003" << false << ""
        << "À vista dos resultados obtidos, o(a) aluno(a) BRUNO é considerado(a) APROVADO(A) no(a)  do Ensino "
           "Fundamental"
               + fim
        << "6º ANO A";
    // With the continuum off, the years text still goes into the sentence, but the label shows the
    // class instead. In the row before, an empty years text leaves two spaces in a row in the
    // sentence.
    QTest::newRow("turma sem continuum") << true << "000003" << false << "8º/9º anos"
                                         << "À vista dos resultados obtidos, o(a) aluno(a) BRUNO é considerado(a) "
                                            "APROVADO(A) no(a) 8º/9º anos do Ensino Fundamental"
                                                + fim
                                         << "6º ANO A";
}

// In the whole-class rows the student code also tells the test which sheet to look at.
void TesteFichaIndividual::fechamento()
{
    QFETCH(bool, todaTurma);
    QFETCH(QString, aluno);
    QFETCH(bool, continuum);
    QFETCH(QString, anos);
    QFETCH(QString, frase);
    QFETCH(QString, serieAno);
    OpcoesFicha o = opcoes();
    o.todaTurma = todaTurma;
    o.aluno = aluno;
    o.continuum = continuum;
    o.anos = anos;
    FichasIndividuais f = FichaIndividual(m_banco->db(), o);
    QVERIFY2(f.fichas, qPrintable(f.mensagem));
    const QList<Relatorio::Desenhado> itens = f.fichas->itens();
    // The position of a sheet depends on the bundle: BRUNO is document 1 in the class and document
    // 0 when drawn alone. The document is therefore found by the printed name, and -1 means that
    // no sheet carries it.
    int doc = -1;
    for (const Relatorio::Desenhado &d : itens)
        if (d.id == QLatin1String("Aluno1") && d.texto == (aluno == QLatin1String("000002") ? "ANA" : "BRUNO"))
            doc = d.documento;
    QVERIFY(doc >= 0);
    QCOMPARE(item(itens, doc, QStringLiteral("mSituacao"))->texto, frase);
    QCOMPARE(item(itens, doc, QStringLiteral("QRLabel37"))->texto, serieAno);
}

// The four rows combine who signs with whether signature pictures are drawn, so that each option
// is seen to work without disturbing the other.
void TesteFichaIndividual::assinaturas_data()
{
    QTest::addColumn<bool>("vice");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("cargo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("registro");
    QTest::addColumn<bool>("imagens");
    QTest::newRow("diretor") << false << false << "Diretor(a)" << "DÉBORA DIRETORA" << "R-2" << false;
    QTest::newRow("vice-diretor") << true << false << "Vice-Diretor(a)" << "VÍTOR VICE" << "R-3" << false;
    QTest::newRow("diretor, assinatura digital") << false << true << "Diretor(a)" << "DÉBORA DIRETORA" << "R-2" << true;
    QTest::newRow("vice, assinatura digital") << true << true << "Vice-Diretor(a)" << "VÍTOR VICE" << "R-3" << true;
}

void TesteFichaIndividual::assinaturas()
{
    QFETCH(bool, vice);
    QFETCH(bool, digital);
    QFETCH(QString, cargo);
    QFETCH(QString, nome);
    QFETCH(QString, registro);
    QFETCH(bool, imagens);
    // All three pictures are stored in every row, so their absence from a sheet can only come from
    // assinaturaDigital being off, not from missing data.
    QSqlQuery q(m_banco->db());
    q.prepare(QStringLiteral("update tempresa set as_secretario = :s, as_diretor = :d, as_subdiretor = :v"));
    q.bindValue(QStringLiteral(":s"), ApoioImpressao::png(40, 12, Qt::darkBlue));
    q.bindValue(QStringLiteral(":d"), ApoioImpressao::png(40, 12, Qt::darkGreen));
    q.bindValue(QStringLiteral(":v"), ApoioImpressao::png(40, 12, Qt::darkRed));
    QVERIFY(q.exec());
    OpcoesFicha o = opcoes();
    o.vice = vice;
    o.assinaturaDigital = digital;
    FichasIndividuais f = FichaIndividual(m_banco->db(), o);
    QVERIFY(f.fichas);
    const QList<Relatorio::Desenhado> itens = f.fichas->itens();
    QCOMPARE(item(itens, 1, QStringLiteral("QRLabel31"))->texto, cargo);
    QCOMPARE(item(itens, 1, QStringLiteral("Assinante"))->texto, nome);
    QCOMPARE(item(itens, 1, QStringLiteral("AssinanteRegN"))->texto, registro);
    // The secretary signs in every row, whoever signs as head.
    QCOMPARE(item(itens, 1, QStringLiteral("Secretario"))->texto, QStringLiteral("SÔNIA SECRETÁRIA"));
    QCOMPARE(item(itens, 1, QStringLiteral("as_secretario")) != nullptr, imagens);
    // The item as_diretor is expected in the vice-director rows too: the second signature keeps
    // its id whoever signs.
    QCOMPARE(item(itens, 1, QStringLiteral("as_diretor")) != nullptr, imagens);
    // Restores the shared database to the state in which escola() left it, without signatures.
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set as_secretario = null, as_diretor = null, as_subdiretor = null")));
}

// One row per reason for refusing. The last one leaves the class empty on purpose: for a single
// student, an empty class does not stop the lookup before the student is searched for.
void TesteFichaIndividual::mensagens_data()
{
    QTest::addColumn<bool>("todaTurma");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem turma") << true << "" << "" << "Selecione uma Turma";
    QTest::newRow("turma sem matrícula no ano") << true << "000002" << "" << "Turma sem aluno matriculado.";
    QTest::newRow("sem aluno") << false << "000001" << "" << "Selecione um Aluno";
    QTest::newRow("aluno que não existe") << false << "" << "000042" << "Aluno não encontrado.";
}

void TesteFichaIndividual::mensagens()
{
    QFETCH(bool, todaTurma);
    QFETCH(QString, turma);
    QFETCH(QString, aluno);
    QFETCH(QString, mensagem);
    OpcoesFicha o = opcoes();
    o.todaTurma = todaTurma;
    o.turma = turma;
    o.aluno = aluno;
    const FichasIndividuais f = FichaIndividual(m_banco->db(), o);
    QCOMPARE(f.mensagem, mensagem);
    // A refusal must not come with a report, not even an empty one.
    QVERIFY(!f.fichas);
}

void TesteFichaIndividual::consultaQueFalhaPara()
{
    // the status of the year cannot be read: no sheet on a half-known result, the server's message
    QVERIFY(m_banco->exec(QStringLiteral("rename table tsituacao to tsituacao_fora")));
    // The table is renamed back before the checks, because a failing QVERIFY leaves the function
    // at once and later tests would then find the table gone.
    const FichasIndividuais f = FichaIndividual(m_banco->db(), opcoes());
    QVERIFY(m_banco->exec(QStringLiteral("rename table tsituacao_fora to tsituacao")));
    QVERIFY(!f.fichas);
    QVERIFY2(f.mensagem.contains(QStringLiteral("tsituacao")), qPrintable(f.mensagem));
}

// One column of taluno can carry either the picture bytes or the path of a file, and the rows
// cover both, along with a readable file that holds no picture and a null.
void TesteFichaIndividual::foto_data()
{
    QTest::addColumn<QString>("forma");   // dados, arquivo (in the school's photo folder), texto, nenhuma
    QTest::addColumn<bool>("desenhada");
    QTest::newRow("imagem guardada") << "dados" << true;
    QTest::newRow("arquivo na pasta de fotos") << "arquivo" << true;
    QTest::newRow("arquivo que não é imagem") << "texto" << false;
    QTest::newRow("sem foto") << "nenhuma" << false;
}

void TesteFichaIndividual::foto()
{
    QFETCH(QString, forma);
    QFETCH(bool, desenhada);
    QTemporaryDir pasta;
    const QByteArray imagem = ApoioImpressao::png(30, 40, Qt::darkYellow);
    // Both files are made in every row; what varies is only the value stored for the student.
    QFile png(pasta.filePath(QStringLiteral("000003.png"))), txt(pasta.filePath(QStringLiteral("000003.txt")));
    QVERIFY(png.open(QIODevice::WriteOnly) && png.write(imagem) == imagem.size());
    QVERIFY(txt.open(QIODevice::WriteOnly) && txt.write("não é uma imagem") > 0);
    // Closing flushes QFile's buffer. Without it the sheet could read an empty or partial picture,
    // because the file objects live until the end of the function.
    png.close();
    txt.close();
    // Stays invalid for "nenhuma", which matches no branch, and is then bound as a typed null.
    QVariant valor;
    if (forma == QLatin1String("dados"))
        valor = imagem;
    else if (forma == QLatin1String("arquivo"))
        valor = png.fileName().toUtf8();
    else if (forma == QLatin1String("texto"))
        valor = txt.fileName().toUtf8();
    QSqlQuery q(m_banco->db());
    q.prepare(QStringLiteral("update tempresa set CaminhoFotos = :p"));
    q.bindValue(QStringLiteral(":p"), pasta.path());
    QVERIFY(q.exec());
    q.prepare(QStringLiteral("update taluno set foto = :f where Codigo = '000003'"));
    q.bindValue(QStringLiteral(":f"), valor.isValid() ? valor : QVariant(QMetaType(QMetaType::QByteArray)));
    QVERIFY(q.exec());
    FichasIndividuais f = FichaIndividual(m_banco->db(), opcoes());
    // Both columns are cleared before the result is checked, so a failed check cannot leave a
    // photo or a folder that no longer exists for the next row; the temporary folder is deleted on
    // return.
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set foto = null")));
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set CaminhoFotos = null")));
    // An unusable photo must not cost the student the sheet: in all four rows the bundle is drawn,
    // with or without the picture.
    QVERIFY(f.fichas);
    const QList<Relatorio::Desenhado> itens = f.fichas->itens();
    QCOMPARE(item(itens, 1, QStringLiteral("foto")) != nullptr, desenhada);
    // ANA has no photo in any row, so a picture on her sheet would mean BRUNO's had leaked into
    // another document.
    QVERIFY(!item(itens, 0, QStringLiteral("foto")));
}

// The other tests inspect drawn items in memory; this one goes through the written file, reading
// its text and pictures back, so it also covers what is lost or altered in the output.
void TesteFichaIndividual::pdf()
{
    QSqlQuery q(m_banco->db());
    q.prepare(QStringLiteral("update taluno set foto = :f where Codigo = '000003'"));
    q.bindValue(QStringLiteral(":f"), ApoioImpressao::png(30, 40, Qt::darkYellow));
    QVERIFY(q.exec());
    OpcoesFicha o = opcoes();
    // One student keeps the file to a single sheet, so that the texts and the picture count below
    // can only be BRUNO's.
    o.todaTurma = false;
    o.aluno = QStringLiteral("000003");
    FichasIndividuais f = FichaIndividual(m_banco->db(), o);
    QVERIFY(m_banco->exec(QStringLiteral("update taluno set foto = null")));
    QVERIFY(f.fichas);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ficha.pdf"));
    QVERIFY(f.fichas->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    // The literals are UTF-8 and are decoded as such because of the accents. On failure the text
    // that was not found is printed.
    for (const char *t : {"Ficha Individual do Ano Letivo de 2023", "Nome do aluno:", "BRUNO", "RECUPERAÇÃO FINAL",
                          "MÉDIA FINAL", "TOTAL DE FALTAS", "SECRETÁRIO(A)", "Diretor(a)", "VILA NOVA/PE,5 de Dezembro de 2023"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY(texto.contains(QStringLiteral("BRUNO é considerado(a) APROVADO(A)")));
    // the photo from the stored picture
    QCOMPARE(ApoioImpressao::imagensPdf(arquivo), 1);
}

// Generates main() with the Qt application object that the tests run under. The moc file is
// included after it because the Q_OBJECT class is declared in this source file rather than in a
// header.
QTEST_MAIN(TesteFichaIndividual)
#include "tst_fichaindividual.moc"
