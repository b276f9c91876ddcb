/*
 * Checks the certificate window against a database that is filled once for the whole run. Each
 * test gets a new window and a new message recorder, chooses a class or a student, presses a
 * button and then reads the drawn items, the recorded messages and the state of the window. The
 * tables outlive the single test, so a test that changes one puts it back before it judges the
 * outcome. The grade loader and the student loop are also called directly, since the values of a
 * row and the order of the visits cannot be read from the certificates. The PDF test runs the
 * external pdfinfo tool, which must be on the path.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Certificado.h"
#include "CertificadoConclusao.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "EditData.h"
#include "ExecucaoLonga.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "TextosResultado.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QtTest/QTest>

using namespace CertificadoConclusao;

namespace {

// Runs the statements in list order and stops at the first one that fails, so the later ones do
// not run. Those already run are not undone here. An empty list counts as success.
bool executa(const BancoTeste &b, const QStringList &sql)
{
    for (const QString &s : sql)
        if (!b.exec(s))
            return false;
    return true;
}

// Five marks of a grade row.
QString notas(const char *n1, const char *n2, const char *n3, const char *n4, const char *n5)
{
    // The marks go in without quotes, so "null" becomes an SQL null and "7.5" a number. For
    // example notas("2", "0", "null", "2", "2") gives "2, 0, null, 2, 2", which fills five columns
    // of the insert through one place marker.
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(QLatin1String(n1), QLatin1String(n2), QLatin1String(n3), QLatin1String(n4), QLatin1String(n5));
}

} // namespace

// The documents hub of a class: the grade rows it loads, the year result and the certificates.
//
// Class 000001 "1º ANO A" (curriculum MATEMÁTICA, ARTES, PORTUGUÊS) in 2023, enrolled in this order:
//   FABIO (000006): fails ARTES (never fails the year) and PORTUGUÊS, from which he is exempt: approved;
//   EDUARDO (000005): approved, no parents, no birth date, no birthplace;
//   DANIEL (000004): no grade rows;
//   CARLA (000003): approved marks, transferred;
//   BRUNO (000002): fails MATEMÁTICA;
//   ANA (000001): fails MATEMÁTICA, approved by the council; a mark of 0, an exempt ARTES with a
//   council mark, a row of a subject outside the curriculum.
// GABRIEL (000007) has no enrolment in 2023. Class 000002 has 17 curriculum rows, one of a subject
// missing from the register; class 000003 has no curriculum and no students.
class TesteCertificado : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, while init and cleanup run around every test
    // and every data row. A slot ending in _data supplies the rows of the slot with the same name
    // without the ending.
    void initTestCase();
    void init();
    void cleanup();
    void carregaNotas_data();
    void carregaNotas();
    void certificadosDaTurma();
    void umAluno_data();
    void umAluno();
    void turmaSemAprovados();
    void consultaQueFalha();
    void umaExecucaoPorVez();
    void escolhaDaTurma();
    void pdfEmCarta();
    void fichasDaTurma();
    void frequenciaMensal();

private:
    // Presses the certificate button and hands back what was drawn. An empty list can mean that
    // nothing was printed or that the print holds no item, so the tests that care also look at
    // previa().
    QList<Relatorio::Desenhado> visualiza();

    // Declared before the window so that it is destroyed after it: members go in reverse order,
    // and the window works on this database's connection.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
    std::unique_ptr<TF_Certificado> m_janela;
};

// Fills the tables that all the tests share. A failed QVERIFY here makes Qt Test skip the tests,
// so none of them runs on half-filled tables.
void TesteCertificado::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    const BancoTeste &b = *m_banco;
    QStringList disciplinas;
    // Registers the subjects 000101 to 000117 without 000107. For i = 3 the row is '000103',
    // 'DISCIPLINA 3', 'D3'. The gap at 7 gives the long curriculum one row that points to no
    // subject.
    for (int i = 1; i <= 17; ++i)
        if (i != 7)
            disciplinas << QStringLiteral("('%1', 'DISCIPLINA %2', 'D%2', 'S', 'Z')")
                               .arg(QString::number(100 + i).rightJustified(6, u'0'))
                               .arg(i);
    QStringList gradeLonga;
    // Unlike the register above, the curriculum keeps all 17 rows: i = 7 adds (17, '000002',
    // '000107'), the row without a subject. The codes run from 11 to 27 and so stay clear of the
    // rows 1 to 3 of class 000001.
    for (int i = 1; i <= 17; ++i)
        gradeLonga
            << QStringLiteral("(%1, '000002', '%2')").arg(10 + i).arg(QString::number(100 + i).rightJustified(6, u'0'));
    // The students of class 000001 are enrolled in reverse name order, so a result in name order
    // can only come from sorting. Only 2023 has year parameters, and class 000002 has its shift
    // row in 2022, which escolhaDaTurma relies on.
    QVERIFY(executa(
        b,
        {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '1º ANO A'), ('000002', '2º ANO B'), "
                        "('000003', '3º ANO C')"),
         QStringLiteral(
             "insert into tturmaano (ano, turma, turno) values (2023, '000001', 'M'), (2022, '000002', 'N')"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                        "('000001', 'MATEMÁTICA', 'MAT', 'S', 'A'), ('000002', 'ARTES', 'ART', 'N', 'B'), "
                        "('000003', 'PORTUGUÊS', 'POR', 'S', 'C'), ('000004', 'CIÊNCIAS', 'CIE', 'S', 'D'), ")
             + disciplinas.join(u','),
         QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000001'), "
                        "(2, '000001', '000002'), (3, '000001', '000003'), ")
             + gradeLonga.join(u','),
         QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE) values "
                        "(2023, 5, 5, 75, 200, '2023-02-01')"),
         QStringLiteral("insert into taluno (Codigo, Aluno, Pai, Mae, DataNasc, Naturalidade, Dispensa01) values "
                        "('000001', 'ANA', 'JOSÉ', 'MARIA', '2010-04-07', 'RECIFE', '000002'), "
                        "('000002', 'BRUNO', 'PEDRO', 'PAULA', '2010-01-02', 'OLINDA', null), "
                        "('000003', 'CARLA', 'JOÃO', 'RITA', '2010-05-06', 'RECIFE', null), "
                        "('000004', 'DANIEL', 'LUIS', 'LUCIA', '2010-07-08', 'RECIFE', null), "
                        "('000005', 'EDUARDO', null, '', null, null, null), "
                        "('000006', 'FABIO', 'ARTUR', 'BIA', '2009-12-31', 'CARUARU', '000003'), "
                        "('000007', 'GABRIEL', 'RUI', 'ANA', '2010-03-03', 'RECIFE', null)"),
         QStringLiteral(
             "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
             "('000006', 'FABIO', '000001', '1º ANO A', 2023), ('000005', 'EDUARDO', '000001', '1º ANO A', 2023), "
             "('000004', 'DANIEL', '000001', '1º ANO A', 2023), ('000003', 'CARLA', '000001', '1º ANO A', 2023), "
             "('000002', 'BRUNO', '000001', '1º ANO A', 2023), ('000001', 'ANA', '000001', '1º ANO A', 2023), "
             "('000007', 'GABRIEL', '000001', '1º ANO A', 2022)"),
         QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) values ('000003', 2023, '2023-06-01', 'T')"),
         QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                        "(2023, '000001', '000001', 'APR', 6), (2023, '000001', '000002', 'APR', 7.5)"),
         QStringLiteral(
             "update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO', Cabecalho1 = 'PREFEITURA MUNICIPAL', "
             "Rua = 'RUA A, 10', Cep = '50000-000', Cidade = 'CIDADE', Estado = 'PE', Secretario = 'SÉRGIO', "
             "SecretarioRegN = 'S-1', Diretor = 'DALVA', DiretorAutN = 'DA-1'")}));
    // The column order must match the value list built further down: seven fixed columns, the five
    // marks as one block, then F1, F2 and CH1, fifteen in all.
    const QString grade = QStringLiteral(
        "insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Diciplina1, Nota1, Nota2, Nota3, "
        "Nota4, Nota5, F1, F2, CH1) values ");
    struct Linha
    {
        // The members that are plain pointers hold SQL fragments or codes. The codes are quoted
        // when the row is built, while f1, f2 and ch1 are not, so "null" stays an SQL null.
        const char *aluno, *disciplina;
        QString notas;
        const char *f1, *f2, *ch1;
    };
    // DANIEL (000004) has no entry on purpose. ANA's first row mixes a 0 and a null mark, and a 0
    // and a 3 in F1 and F2, because the loader has to show each of these differently.
    const Linha linhas[] = {
        {"000001", "000001", notas("2", "0", "null", "2", "2"), "0", "3", "20"},
        {"000001", "000002", notas("8", "8", "8", "8", "8"), "null", "null", "null"},
        {"000001", "000003", notas("7.5", "7", "7", "7", "7"), "null", "null", "null"},
        {"000001", "000004", notas("1", "1", "1", "1", "1"), "null", "null", "null"},
        {"000002", "000001", notas("2", "2", "2", "2", "2"), "null", "null", "null"},
        {"000002", "000003", notas("8", "8", "8", "8", "8"), "null", "null", "null"},
        {"000003", "000001", notas("8", "8", "8", "8", "8"), "null", "null", "null"},
        {"000005", "000001", notas("6", "6", "6", "6", "6"), "null", "null", "null"},
        {"000006", "000001", notas("9", "9", "9", "9", "9"), "null", "null", "null"},
        {"000006", "000002", notas("1", "1", "1", "1", "1"), "null", "null", "null"},
        {"000006", "000003", notas("1", "1", "1", "1", "1"), "null", "null", "null"},
    };
    QStringList valores;
    // Aluno1 and Diciplina1 are stored empty. The row "nome da disciplina" still expects PORTUGUÊS
    // in Diciplina1, so the loaded name cannot come from this table.
    for (const Linha &l : linhas)
        valores << QStringLiteral("(2023, '%1', '', '000001', '1º ANO A', '%2', '', %3, %4, %5, %6)")
                       .arg(QLatin1String(l.aluno), QLatin1String(l.disciplina), l.notas, QLatin1String(l.f1),
                            QLatin1String(l.f2), QLatin1String(l.ch1));
    QVERIFY(b.exec(grade + valores.join(u',')));
}

// Builds a new recorder, context and window for each test. The context is reset and given its year
// before the window exists, and the recorder comes first so that it also catches messages from the
// window's construction.
void TesteCertificado::init()
{
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_janela = std::make_unique<TF_Certificado>(nullptr, m_banco->nomeConexao());
    // The unique_ptr owns the window. If closing it also deleted it, the pointer would delete the
    // same object a second time in cleanup.
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
    // A fixed date gives the certificates a date line that can be compared: 5 de Março de 2021,
    // whatever the day of the run.
    m_janela->DateEdit1->setData(QDate(2021, 3, 5));
}

// Qt Test runs this after a failed test too. The window goes first, so a message shown while it is
// being destroyed still reaches the recorder.
void TesteCertificado::cleanup()
{
    m_janela.reset();
    m_mensagens.reset();
}

QList<Relatorio::Desenhado> TesteCertificado::visualiza()
{
    QTest::mouseClick(m_janela->BitBtn1, Qt::LeftButton);
    // impresso() is null when the press printed nothing, for example after a refused choice; the
    // empty list spares the callers that check.
    return m_janela->impresso() ? m_janela->impresso()->itens() : QList<Relatorio::Desenhado>{};
}

void TesteCertificado::carregaNotas_data()
{
    QTest::addColumn<QString>("aluno");
    QTest::addColumn<QString>("disciplina");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado"); // "<sem linha>": the subject is not loaded

    // Takes the expected value as a QString so that both literals and the TextosResultado
    // constants fit. The order of the streamed values must follow the four addColumn calls above.
    const auto caso = [](const char *nome, const char *aluno, const char *disciplina, const char *campo,
                         const QString &esperado) { QTest::newRow(nome) << aluno << disciplina << campo << esperado; };
    caso("nota", "000001", "000001", "Nota1", QStringLiteral("2.0"));
    caso("nota zero", "000001", "000001", "Nota2", QStringLiteral("0.0"));
    // The same stored 0 is read through two fields: Nota2 holds the formatted "0.0" and NotaN2 the
    // plain number "0". A mark of zero must not turn into the "-" of a blank one.
    caso("nota zero como número", "000001", "000001", "NotaN2", QStringLiteral("0"));
    caso("nota em branco", "000001", "000001", "Nota3", QStringLiteral("-"));
    // A zero in F1 is shown as "-", unlike a zero mark, which is shown as "0.0".
    caso("faltas zero", "000001", "000001", "F1", QStringLiteral("-"));
    caso("faltas", "000001", "000001", "F2", QStringLiteral("3"));
    caso("aulas", "000001", "000001", "CH1", QStringLiteral("20"));
    // The marks 2, 0, blank, 2 and 2 add up to 6, and 6 over five periods is 1.2. Dividing by the
    // four marks present would give 1.5, so the blank period counts in the divisor.
    caso("média parcial", "000001", "000001", "MediaParcial", QStringLiteral("1.2"));
    // ANA's council mark of 6 in MATEMÁTICA appears both as the final exam and as the final
    // average, in place of the failing figures.
    caso("conselho na prova final", "000001", "000001", "ProvaFinal", QStringLiteral("6.0"));
    caso("conselho na média final", "000001", "000001", "MediaFinal", QStringLiteral("6.0"));
    // The stored mark is 8, but the exemption hides it behind DISP. The council mark of 7.5 still
    // reaches MediaFinal, as a later row checks.
    caso("dispensada", "000001", "000002", "Nota3", QStringLiteral("DISP"));
    caso("dispensada resultado", "000001", "000002", "Resultado", QStringLiteral("DISPENSADO(A)"));
    caso("dispensada sem média parcial", "000001", "000002", "MediaParcial", QString());
    caso("dispensada com conselho", "000001", "000002", "MediaFinal", QStringLiteral("7.5"));
    caso("sem prova final", "000001", "000003", "ProvaFinal", QStringLiteral("-"));
    caso("nota com decimal", "000001", "000003", "Nota1", QStringLiteral("7.5"));
    caso("resultado da disciplina", "000001", "000003", "Resultado", TextosResultado::Aprovado);
    caso("reprova", "000001", "000001", "Reprova", QStringLiteral("S"));
    caso("não reprova", "000001", "000002", "Reprova", QStringLiteral("N"));
    caso("nome da disciplina", "000001", "000003", "Diciplina1", QStringLiteral("PORTUGUÊS"));
    // ANA has a CIÊNCIAS row in the grade table, but the subject is not in the curriculum of class
    // 000001, so the loader must drop it.
    caso("fora da grade", "000001", "000004", "Nota1", QStringLiteral("<sem linha>"));
    caso("reprovado", "000002", "000001", "Resultado", TextosResultado::Reprovado);
    caso("sem notas", "000004", "000001", "Nota1", QStringLiteral("<sem linha>"));
}

void TesteCertificado::carregaNotas()
{
    QFETCH(QString, aluno);
    QFETCH(QString, disciplina);
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    const QSqlDatabase db = m_banco->db();
    // Reading and building are two steps: leNotas fetches the raw rows for lists of students and
    // classes, and CarregaNotasAluno then works out one student's rows with the parameters of the
    // year.
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(db, 2023, {aluno}, {QStringLiteral("000001")});
    QVERIFY(dados.erro.isEmpty());
    const BoletimAluno b = CarregaNotasAluno(dados, aluno, DadosNotas::parametrosAno(db, 2023));
    // Starting from a text that no field holds tells a subject that was not loaded apart from one
    // whose field is empty, as in "dispensada sem média parcial".
    QString obtido = QStringLiteral("<sem linha>");
    for (const QVariantMap &l : b.linhas)
        if (l.value(QStringLiteral("Diciplina")).toString() == disciplina)
            obtido = l.value(campo).toString();
    QCOMPARE(obtido, esperado);
}

// Follows a class from its choice to the drawn pages: who gets a certificate, what each one says,
// which page it lands on and what state the run leaves behind.
void TesteCertificado::certificadosDaTurma()
{
    m_janela->EscolheTurma(QStringLiteral("000001"));
    QCOMPARE(m_janela->Edit3->text(), QStringLiteral("1º ANO A"));
    const QList<Relatorio::Desenhado> itens = visualiza();
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'|')));
    // the approved ones, by name: ANA by the council, EDUARDO, FABIO despite his failed exempt subject
    QStringList codigos;
    for (const Certificado &c : m_janela->certificados())
        codigos << c.codigo;
    QCOMPARE(codigos, (QStringList{QStringLiteral("000001"), QStringLiteral("000005"), QStringLiteral("000006")}));
    const auto id = ApoioImpressao::porId(itens);
    // The whole sentence is compared, spaces included, and the list order is the order of the
    // pages.
    QCOMPARE(id.value(QStringLiteral("QRMemo2")),
             (QStringList{QStringLiteral("         Certicamos que ANA, filho(a) de JOSÉ e de MARIA, nascido(a) em "
                                         "07/04/2010, natural de RECIFE, CONCLUIU o(a) 1º ANO A, neste estabelecimento "
                                         "de Ensino no ano Letivo de 2023."),
                          // missing parents, birth date and birthplace leave their places empty
                          QStringLiteral("         Certicamos que EDUARDO, filho(a) de  e de , nascido(a) em , "
                                         "natural de , CONCLUIU o(a) 1º ANO A, neste estabelecimento de Ensino no "
                                         "ano Letivo de 2023."),
                          QStringLiteral("         Certicamos que FABIO, filho(a) de ARTUR e de BIA, nascido(a) em "
                                         "31/12/2009, natural de CARUARU, CONCLUIU o(a) 1º ANO A, neste "
                                         "estabelecimento de Ensino no ano Letivo de 2023.")}));
    // one page each, with its date line and the school's signers
    QCOMPARE(id.value(QStringLiteral("Ano")), QStringList(3, QStringLiteral("CIDADE/PE,5 de Março de 2021")));
    // linha counts from 0 and pagina from 1, so the equality holds only if each certificate has a
    // page of its own: ANA on 1, EDUARDO on 2, FABIO on 3.
    for (const Relatorio::Desenhado &d : ApoioImpressao::comId(itens, QStringLiteral("QRMemo2")))
        QCOMPARE(d.pagina, d.linha + 1);
    QCOMPARE(id.value(QStringLiteral("QRMemo1")).value(0), QStringLiteral("RUA A, 10- CEP 50000-000 CIDADE/PE"));
    QCOMPARE(id.value(QStringLiteral("Secretario")).value(0), QStringLiteral("SÉRGIO"));
    QCOMPARE(id.value(QStringLiteral("DiretorAutN")).value(0), QStringLiteral("DA-1"));
    QCOMPARE(id.value(QStringLiteral("lbTitulo")).value(0), QStringLiteral("CERTIFICADO"));
    // Letter is the page size that pdfEmCarta later confirms in the written file.
    QCOMPARE(m_janela->impresso()->paginaLayout().pageSize().id(), QPageSize::Letter);
    // the loop went through the class: the last student of the class in name order
    QCOMPARE(Contexto().AlunoSelecionado, QStringLiteral("000006"));
    QVERIFY(m_janela->BitBtn1->isEnabled());
}

void TesteCertificado::umAluno_data()
{
    QTest::addColumn<QString>("aluno");    // chosen in the student chooser ("" none)
    QTest::addColumn<bool>("apaga");       // the student leaves the register after being chosen
    QTest::addColumn<QString>("mensagem"); // "" none
    QTest::addColumn<int>("certificados"); // -1: no preview
    QTest::newRow("nenhum escolhido") << QString() << false << QStringLiteral("Selecione um Aluno") << -1;
    QTest::newRow("aprovado") << QStringLiteral("000005") << false << QString() << 1;
    QTest::newRow("aprovado pelo conselho") << QStringLiteral("000001") << false << QString() << 1;
    QTest::newRow("reprovado") << QStringLiteral("000002") << false
                               << QStringLiteral("Aluno BRUNO do(a) 1º ANO A não foi aprovado!") << -1;
    QTest::newRow("transferido") << QStringLiteral("000003") << false
                                 << QStringLiteral("Aluno CARLA do(a) 1º ANO A não foi aprovado!") << -1;
    QTest::newRow("sem notas") << QStringLiteral("000004") << false
                               << QStringLiteral("Aluno DANIEL do(a) 1º ANO A não foi aprovado!") << -1;
    // GABRIEL is enrolled in 2022 only. In 2023 he yields an empty preview and no message, unlike
    // the failed students, who get a message and no preview.
    QTest::newRow("sem matrícula no ano") << QStringLiteral("000007") << false << QString() << 0;
    QTest::newRow("fora do cadastro") << QStringLiteral("000007") << true << QStringLiteral("Aluno não encontrado.")
                                      << -1;
}

// Goes through the same button for a single student. The sign of the expected count picks the
// branch: below 0 there must be no preview, otherwise the preview must hold exactly that many
// certificates.
void TesteCertificado::umAluno()
{
    QFETCH(QString, aluno);
    QFETCH(bool, apaga);
    QFETCH(QString, mensagem);
    QFETCH(int, certificados);
    // The box starts checked, which is the class mode. One click clears it, which swaps the class
    // field for the student field.
    m_janela->CheckBox1->click();
    QVERIFY(!m_janela->CheckBox1->isChecked());
    QVERIFY(m_janela->Edit2->isVisibleTo(m_janela.get()));
    QVERIFY(!m_janela->Edit3->isVisibleTo(m_janela.get()));
    if (!aluno.isEmpty())
        m_janela->EscolheAluno(aluno);
    // The row is given another code instead of being deleted, so the same row can be put back. The
    // window has already taken the old code, which now finds nobody.
    if (apaga)
        QVERIFY(m_banco->exec(QStringLiteral("update taluno set Codigo = '900007' where Codigo = '%1'").arg(aluno)));
    const QList<Relatorio::Desenhado> itens = visualiza();
    // Put back before the comparisons: a failed QCOMPARE leaves the function at once, and the next
    // tests would find GABRIEL gone.
    if (apaga)
        QVERIFY(m_banco->exec(QStringLiteral("update taluno set Codigo = '%1' where Codigo = '900007'").arg(aluno)));
    QCOMPARE(m_mensagens->textos().join(u'|'), mensagem);
    if (certificados < 0) {
        QVERIFY(!m_janela->previa());
        return;
    }
    QVERIFY(m_janela->previa());
    QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("QRMemo2")).size(), certificados);
    QCOMPARE(m_janela->certificados().size(), certificados);
}

// Separates three cases that could look alike: students but none approved gives an empty preview,
// no enrolment gives a message, and no choice gives another message.
void TesteCertificado::turmaSemAprovados()
{
    // a class with students none of whom is approved: an empty preview, no message
    QVERIFY(
        m_banco->exec(QStringLiteral("update tmatricula1 set Turma = '000003' where Aluno in ('000002', '000004')")));
    // Class 000003 has only the two students moved above: BRUNO, who failed, and DANIEL, who has
    // no grade rows.
    m_janela->EscolheTurma(QStringLiteral("000003"));
    const QList<Relatorio::Desenhado> itens = visualiza();
    QVERIFY(
        m_banco->exec(QStringLiteral("update tmatricula1 set Turma = '000001' where Aluno in ('000002', '000004')")));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'|')));
    QVERIFY(m_janela->previa());
    QVERIFY(ApoioImpressao::comId(itens, QStringLiteral("QRMemo2")).isEmpty());

    // a class without enrolments in the year, and no class chosen
    m_janela->EscolheTurma(QStringLiteral("000002"));
    visualiza();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Turma sem aluno matriculado."));
    // A second window that has had no class chosen. The first one still holds its last choice, so
    // it could not show this message.
    TF_Certificado outra(nullptr, m_banco->nomeConexao());
    outra.show();
    // The recorder still holds the message of the class without enrolments; without clearing it
    // the exact list below would not match.
    m_mensagens->limpa();
    outra.BitBtn1->click();
    QCOMPARE(m_mensagens->textos(), QStringList{QStringLiteral("Selecione uma Turma")});
    QVERIFY(!outra.previa());
}

void TesteCertificado::consultaQueFalha()
{
    // the council decisions cannot be read: the database's message, no certificate on a
    // half-known result
    m_janela->EscolheTurma(QStringLiteral("000001"));
    // Renaming the table makes just the query on the council decisions fail, with the data intact.
    // The name is restored before any check, so a failure here does not spoil the tests after it.
    QVERIFY(m_banco->exec(QStringLiteral("rename table tconceitos to tconceitos_fora")));
    visualiza();
    QVERIFY(m_banco->exec(QStringLiteral("rename table tconceitos_fora to tconceitos")));
    QCOMPARE(m_mensagens->textos().size(), 1);
    QVERIFY2(m_mensagens->ultimo().contains(QStringLiteral("tconceitos")), qPrintable(m_mensagens->ultimo()));
    QCOMPARE(m_mensagens->tipos().value(0), Mensagens::Tipo::Erro);
    QVERIFY(!m_janela->previa());
    // The button must come back after a failed run too, or the window could not try again.
    QVERIFY(m_janela->BitBtn1->isEnabled());
}

void TesteCertificado::umaExecucaoPorVez()
{
    m_janela->EscolheTurma(QStringLiteral("000001"));
    {
        // a run of the window under way: the button starts nothing
        ExecucaoLonga emCurso(m_janela->objectName(), m_janela.get());
        // Shows that the guard really took the window's run. Without this check, the empty result
        // below could have some other cause.
        QVERIFY(emCurso.iniciada());
        // The handler is called directly, so the refusal is tested in the code itself and does not
        // depend on whether the button takes clicks at that moment.
        m_janela->BitBtn1Click();
        QVERIFY(!m_janela->previa());
        QVERIFY(m_janela->certificados().isEmpty());
    }
    QVERIFY(m_janela->BitBtn1->isEnabled());
    visualiza();
    // The guard ended with the block above, so the same window can print again, with its three
    // approved students.
    QCOMPARE(m_janela->certificados().size(), 3);

    // the loop itself: every student of the class in name order with his own result (DANIEL,
    // without grade rows, never takes CARLA's), the buttons disabled while it runs
    QString erro;
    const QList<QVariantMap> alunos = alunosDaTurma(m_banco->db(), QStringLiteral("000001"), 2023, &erro);
    QVERIFY(erro.isEmpty());
    QStringList vistos;
    // Starts true and is combined at each student, so one student visited with a button enabled
    // turns it false for good.
    bool desabilitados = true;
    const auto anota = [&](const TF_Certificado::AlunoDaTurma &a) {
        // Records name, result, number of grade rows and selected student as one text, for example
        // "BRUNO:REPROVADO(A):2:000002". A value left over from the previous student would show in
        // it.
        vistos << a.cadastro.value(QStringLiteral("Aluno")).toString() + u':' + a.resultado + u':'
                      + QString::number(a.notas.linhas.size()) + u':' + Contexto().AlunoSelecionado;
        desabilitados = desabilitados && !m_janela->BitBtn4->isEnabled() && !m_janela->BitBtn2->isEnabled()
                        && ExecucaoLonga::emAndamento(m_janela->objectName());
        return true;
    };
    QVERIFY(m_janela->PercorreAlunos(QStringLiteral("Aguarde..."), alunos, true, anota));
    // ANA has four stored rows but shows 3, because CIÊNCIAS is outside the curriculum. DANIEL
    // shows an empty result and 0 rows.
    QCOMPARE(vistos, (QStringList{QStringLiteral("ANA:APROVADO(A) POR CONSELHO CLASSE:3:000001"),
                                  QStringLiteral("BRUNO:REPROVADO(A):2:000002"),
                                  QStringLiteral("CARLA:TRANSFERIDO(A):1:000003"), QStringLiteral("DANIEL::0:000004"),
                                  QStringLiteral("EDUARDO:APROVADO(A):1:000005"),
                                  QStringLiteral("FABIO:APROVADO(A):3:000006")}));
    QVERIFY(desabilitados);
    QVERIFY(m_janela->BitBtn4->isEnabled());
    // a document that stops the loop at a student ends it there
    vistos.clear();
    // Passing false as the third argument skips the grades and the result, so the texts below end
    // right after the colon.
    QVERIFY(!m_janela->PercorreAlunos(
        QStringLiteral("Aguarde..."), alunos, false, [&](const TF_Certificado::AlunoDaTurma &a) {
            vistos << a.cadastro.value(QStringLiteral("Aluno")).toString() + u':' + a.resultado;
            // After ANA the list has one entry and the loop goes on; after BRUNO it has two, the
            // callback returns false, and PercorreAlunos must return false as well.
            return vistos.size() < 2;
        }));
    QCOMPARE(vistos, (QStringList{QStringLiteral("ANA:"), QStringLiteral("BRUNO:")}));
    QVERIFY(m_janela->BitBtn4->isEnabled());
    QVERIFY(m_mensagens->textos().isEmpty());
}

void TesteCertificado::escolhaDaTurma()
{
    // 17 curriculum rows: the first 15 in the table's order, the one missing from the register shows no line
    m_janela->EscolheTurma(QStringLiteral("000002"));
    QStringList linhas;
    for (int i = 0; i < m_janela->CheckListBox2->count(); ++i)
        linhas << m_janela->CheckListBox2->item(i)->text();
    QStringList esperadas;
    // The rows 1 to 15 count before the unknown subject is left out, so 14 lines remain and
    // subjects 16 and 17 do not move up to fill the gap.
    for (int i = 1; i <= 15; ++i)
        if (i != 7)
            esperadas << QStringLiteral("DISCIPLINA %1").arg(i);
    QCOMPARE(linhas, esperadas);
    QCOMPARE(m_janela->codigosDisciplinas().size(), 14);
    QCOMPARE(m_janela->turmaEscolhida(), QStringLiteral("000002"));
    QCOMPARE(m_janela->turnoTurma(), QString()); // its shift row is of another year
    // another class empties the list first; a class without curriculum leaves it empty
    m_janela->EscolheTurma(QStringLiteral("000001"));
    QCOMPARE(m_janela->CheckListBox2->count(), 3);
    QCOMPARE(m_janela->turnoTurma(), QStringLiteral("M"));
    m_janela->EscolheTurma(QStringLiteral("000003"));
    QCOMPARE(m_janela->CheckListBox2->count(), 0);
    QVERIFY(m_mensagens->textos().isEmpty());
}

void TesteCertificado::pdfEmCarta()
{
    m_janela->EscolheTurma(QStringLiteral("000001"));
    visualiza();
    QVERIFY(m_janela->impresso());
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("certificados.pdf"));
    QVERIFY(m_janela->impresso()->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    QCOMPARE(paginas.size(), 3);
    // Line breaks in the text of a PDF depend on the layout, so runs of white space are reduced to
    // one space before searching.
    const QString primeira = paginas.first().simplified();
    QVERIFY2(primeira.contains(QStringLiteral("Certicamos que ANA, filho(a) de JOSÉ e de MARIA")),
             qPrintable(primeira));
    QVERIFY2(primeira.contains(QStringLiteral("CIDADE/PE,5 de Março de 2021")), qPrintable(primeira));
    QVERIFY(primeira.contains(QStringLiteral("Por ser verdade, firmamos o presente para todos os efeitos legais.")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {arquivo});
    // Also fails when pdfinfo could not be started, so a machine without the tool fails the test
    // here.
    QVERIFY(info.waitForFinished(60000));
    const QString saida = QString::fromUtf8(info.readAllStandardOutput());
    // A point is 1/72 inch, so 612 x 792 points is 8.5 x 11 inches, the Letter size.
    QVERIFY2(saida.contains(QStringLiteral("612 x 792 pts")), qPrintable(saida));
}

void TesteCertificado::fichasDaTurma()
{
    // nothing chosen: the sheets' own message
    QTest::mouseClick(m_janela->BitBtn4, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{QStringLiteral("Selecione uma Turma")});
    QVERIFY(!m_janela->previa());
    m_mensagens->limpa();

    // the class: a preview of the sheets; DANIEL, without grade rows, is named as left out
    m_janela->EscolheTurma(QStringLiteral("000001"));
    QTest::mouseClick(m_janela->BitBtn4, Qt::LeftButton);
    // The message only reports who was left out. The sheets of the other students are still shown,
    // so message and preview both have to be present.
    QCOMPARE(m_mensagens->textos(), QStringList{QStringLiteral("Sem notas no ano, sem ficha individual: DANIEL")});
    QVERIFY(m_janela->previa());
    QVERIFY(m_janela->BitBtn4->isEnabled());
}

void TesteCertificado::frequenciaMensal()
{
    // the class and the month are asked for, then one preview per ticked subject
    m_janela->EscolheTurma(QStringLiteral("000001"));
    QTest::mouseClick(m_janela->BitBtn17, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList{QStringLiteral("Selecione um mês")});
    m_mensagens->limpa();
    m_janela->ComboBox1->setCurrentIndex(2);
    for (int i = 0; i < 2; ++i)
        m_janela->CheckListBox2->item(i)->setCheckState(Qt::Checked);
    QStringList vistas;
    QTimer fecha;
    // The preview is modal, so the click further down does not return while one is open. The timer
    // fires inside the dialog's own event loop, notes the title and closes it, which lets the next
    // subject go on.
    connect(&fecha, &QTimer::timeout, this, [&vistas] {
        if (auto *d = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget())) {
            vistas << d->windowTitle();
            d->close();
        }
    });
    // Must start before the click; after it, nothing would be left to close the first dialog and
    // the test would hang.
    fecha.start(20);
    QTest::mouseClick(m_janela->BitBtn17, Qt::LeftButton);
    QCOMPARE(m_mensagens->textos(), QStringList());
    QCOMPARE(vistas.size(), 2);
}

// The class is declared in a .cpp, so its moc output has to be included here by hand; without it
// the Q_OBJECT members would not link.
QTEST_MAIN(TesteCertificado)
#include "tst_certificado.moc"
