#include "BancoTeste.h"
#include "Consulta.h"
#include "ConsultaPaginada.h"
#include "Contexto.h"
#include "LeiturasServidor.h"
#include "Mensagens.h"
#include "RestricaoProfessor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// A small school: classes open in 2025 and 2026, curricula, teachers with their
// assignments, students and enrolments, and one row in each of the other registers.
const char *const dadosEscola[] = {
    "insert into taluno (Codigo, Aluno) values ('000001', 'MARIA ROSA'), ('000002', 'JOÃO PEDRO'), "
    "('000003', 'Carla Rossi'), ('000004', 'PEDRO ALVES')",
    "insert into tturma (Codigo, Descricao) values ('T01', '1º ANO A'), ('T02', '2º ANO B'), ('T03', '3º ANO C')",
    "insert into tturmaano (ano, turma, turno) values (2026, 'T01', 'MATUTINO'), (2026, 'T02', 'VESPERTINO'), "
    "(2025, 'T01', 'MATUTINO'), (2025, 'T03', 'MATUTINO')",
    "insert into tdisciplina (Codigo, Disciplina) values ('D01', 'MATEMÁTICA'), ('D02', 'PORTUGUÊS'), "
    "('D03', 'HISTÓRIA'), ('D04', 'CIÊNCIAS')",
    "insert into titemturma (Turma, Disciplina) values ('T01', 'D01'), ('T01', 'D02'), ('T01', 'D03'), "
    "('T02', 'D01'), ('T02', 'D04')",
    "insert into tprofessor (Codigo, Professor) values ('P01', 'ANA SOUZA'), ('P02', 'BRUNO LIMA'), "
    "('P03', 'CARLOS ROSA')",
    // P01: T01/D01 and T02/D04 in 2026, T03/D03 in 2025; P02: T01/D02 and T02/D01 in 2026;
    // one assignment of 2026 has no teacher yet (empty code); P03 has none.
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('P01', 'T01', 'D01', 2026), ('P01', 'T02', 'D04', 2026), ('P01', 'T03', 'D03', 2025), "
    "('P02', 'T01', 'D02', 2026), ('P02', 'T02', 'D01', 2026), ('', 'T02', 'D03', 2026)",
    "insert into tmatricula1 (Aluno, Aluno1, Turma, Ano) values ('000001', 'MARIA ROSA', 'T01', 2026), "
    "('000002', 'JOÃO PEDRO', 'T01', 2026), ('000004', 'PEDRO ALVES', 'T02', 2026), "
    "('000003', 'Carla Rossi', 'T01', 2025)",
    "insert into tmotoristas (Codigo, Nome) values ('M01', 'JOSÉ DIRCEU MOTTA'), ('M02', 'ANTÔNIO VIEIRA')",
    "insert into trotas (RotaTransporte) values ('ROTA SUL - SÍTIO'), ('ROTA NORTE')",
    "insert into tveiculos (Placa, Descricao) values ('ABC1D23', 'ÔNIBUS ESCOLAR'), ('XYZ9K87', 'VAN 12 LUGARES')",
    "insert into toficina (Codigo, Oficina) values ('O01', 'XADREZ'), ('O02', 'DANÇA')",
    "insert into tfuncionarios (codigo, nome) values ('F01', 'PAULO MERENDEIRO'), ('F02', 'LÚCIA PORTEIRA')",
};

// The rows the list shows, "code/name" (the code alone in a one-column list).
QStringList linhas(const TF_Consulta &f)
{
    ConsultaPaginada *m = f.qConsulta;
    while (m->canFetchMore())
        m->fetchMore();
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList campos;
        for (int c = 0; c < m->columnCount(); ++c)
            campos << m->index(i, c).data().toString();
        r << campos.join(u'/');
    }
    return r;
}

// Types the text key by key into the search edit, accented letters included.
void teclas(TF_Consulta &f, const QString &texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, f.Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// The search runs once the typing pauses: waits for it.
void esperaPausa(TF_Consulta &f)
{
    if (!f.EsperaDigitacao->isActive())
        return;
    QSignalSpy pausa(f.EsperaDigitacao, &QTimer::timeout);
    QVERIFY(pausa.wait());
}

void digita(TF_Consulta &f, const QString &texto)
{
    teclas(f, texto);
    esperaPausa(f);
}

void duploClique(TF_Consulta &f, int linha)
{
    const QModelIndex i = f.qConsulta->index(linha, 0);
    const QPoint ponto = i.isValid() ? f.Grade1->visualRect(i).center() : QPoint(5, 5);
    // What the window system sends for a double click: a click, then the double click.
    QTest::mouseClick(f.Grade1->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(f.Grade1->viewport(), Qt::LeftButton, {}, ponto);
}

void preparaContexto(int modo, const QString &tipo, const QString &professor, int ano, const QString &turma,
                     const QString &turmaFiltro, const QString &disciplinaFiltro)
{
    TContextoTrabalho &c = Contexto();
    c.reinicia();
    c.AnoBase = 2026;
    c.TipoConsulta = modo;
    c.TipoUsuario = tipo;
    c.ProfessorVinculado = professor;
    c.AnoConsulta = ano;
    c.TurmaSelecionada = turma;
    c.TurmaFiltro = turmaFiltro;
    c.DisciplinaFiltro = disciplinaFiltro;
}

} // namespace

class TesteConsulta : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void modos_data();
    void modos();
    void saida_data();
    void saida();
    void janelaMantida();
    void teclasNaBusca_data();
    void teclasNaBusca();
    void ordemDoTabETitulos();
    void focoAposEscolha_data();
    void focoAposEscolha();
    void erroDeConsulta_data();
    void erroDeConsulta();
    void pedidoDoChamador();
    void pausaNaDigitacao();
    void primeiraTelaEProximaAoRolar();
    void paginasPorChave_data();
    void paginasPorChave();
    void ultimaTelaLidaPelaChave();

private:
    std::unique_ptr<BancoTeste> m_banco;
};

void TesteConsulta::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    for (const char *sql : dadosEscola)
        QVERIFY2(m_banco->exec(QString::fromUtf8(sql)), sql);
}

void TesteConsulta::cleanupTestCase() { m_banco.reset(); }

void TesteConsulta::modos_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<QString>("turmaFiltro");
    QTest::addColumn<QString>("disciplinaFiltro");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("esperado");

    const QString A = QStringLiteral("A"), P = QStringLiteral("P"), n;
    // An empty (not null) teacher code, as read from a user row with no teacher linked.
    const QString semProfessor = QStringLiteral("");
    QVERIFY(!semProfessor.isNull());
    const QStringList nada;

    // 1 students: a teacher sees them all too.
    const QStringList todosAlunos{"000003/Carla Rossi", "000002/JOÃO PEDRO", "000001/MARIA ROSA", "000004/PEDRO ALVES"};
    QTest::newRow("1 A todos") << 1 << A << n << 0 << n << n << n << n << todosAlunos;
    QTest::newRow("1 A 'ros' em qualquer parte") << 1 << A << n << 0 << n << n << n << "ros"
                                                 << QStringList{"000003/Carla Rossi", "000001/MARIA ROSA"};
    QTest::newRow("1 A brancos em volta") << 1 << A << n << 0 << n << n << n << "  pedro "
                                          << QStringList{"000002/JOÃO PEDRO", "000004/PEDRO ALVES"};
    QTest::newRow("1 P todos") << 1 << P << "P03" << 0 << n << n << n << n << todosAlunos;

    // 2 subjects
    const QStringList todasDisciplinas{"D04/CIÊNCIAS", "D03/HISTÓRIA", "D01/MATEMÁTICA", "D02/PORTUGUÊS"};
    QTest::newRow("2 A todas") << 2 << A << n << 2026 << n << n << n << n << todasDisciplinas;
    QTest::newRow("2 A busca") << 2 << A << n << 2026 << n << n << n << "port" << QStringList{"D02/PORTUGUÊS"};
    QTest::newRow("2 A grade da turma") << 2 << A << n << 2026 << "T01" << n << n << n
                                        << QStringList{"D03/HISTÓRIA", "D01/MATEMÁTICA", "D02/PORTUGUÊS"};
    QTest::newRow("2 P do ano") << 2 << P << "P01" << 2026 << n << n << n << n
                                << QStringList{"D04/CIÊNCIAS", "D01/MATEMÁTICA"};
    QTest::newRow("2 P outro ano") << 2 << P << "P01" << 2025 << n << n << n << n << QStringList{"D03/HISTÓRIA"};
    QTest::newRow("2 P na turma T01") << 2 << P << "P01" << 2026 << "T01" << n << n << n
                                      << QStringList{"D01/MATEMÁTICA"};
    QTest::newRow("2 P na turma T02") << 2 << P << "P02" << 2026 << "T02" << n << n << n
                                      << QStringList{"D01/MATEMÁTICA"};
    QTest::newRow("2 P busca fora das suas") << 2 << P << "P01" << 2026 << n << n << n << "hist" << nada;
    QTest::newRow("2 P sem vínculo") << 2 << P << "P03" << 2026 << n << n << n << n << nada;
    QTest::newRow("2 P sem professor vinculado") << 2 << P << semProfessor << 2026 << n << n << n << n << nada;

    // 3 teachers
    const QStringList todosProfessores{"P01/ANA SOUZA", "P02/BRUNO LIMA", "P03/CARLOS ROSA"};
    QTest::newRow("3 A todos") << 3 << A << n << 2026 << n << n << n << n << todosProfessores;
    QTest::newRow("3 A busca") << 3 << A << n << 2026 << n << n << n << "li" << QStringList{"P02/BRUNO LIMA"};
    QTest::newRow("3 A turma") << 3 << A << n << 2026 << n << "T01" << n << n
                               << QStringList{"P01/ANA SOUZA", "P02/BRUNO LIMA"};
    QTest::newRow("3 A turma de outro ano") << 3 << A << n << 2026 << n << "T03" << n << n << nada;
    QTest::newRow("3 A turma em 2025") << 3 << A << n << 2025 << n << "T03" << n << n << QStringList{"P01/ANA SOUZA"};
    QTest::newRow("3 A disciplina") << 3 << A << n << 2026 << n << n << "D04" << n << QStringList{"P01/ANA SOUZA"};
    QTest::newRow("3 A turma e disciplina") << 3 << A << n << 2026 << n << "T01" << "D01" << n
                                            << QStringList{"P01/ANA SOUZA", "P02/BRUNO LIMA"};
    QTest::newRow("3 P só ele") << 3 << P << "P02" << 2026 << n << n << n << n << QStringList{"P02/BRUNO LIMA"};
    QTest::newRow("3 P busca de outro") << 3 << P << "P02" << 2026 << n << n << n << "ana" << nada;
    QTest::newRow("3 P sem professor vinculado") << 3 << P << semProfessor << 2026 << n << n << n << n << nada;

    // 4 classes of a year
    QTest::newRow("4 A 2026") << 4 << A << n << 2026 << n << n << n << n << QStringList{"T01/1º ANO A", "T02/2º ANO B"};
    QTest::newRow("4 A 2025") << 4 << A << n << 2025 << n << n << n << n << QStringList{"T01/1º ANO A", "T03/3º ANO C"};
    QTest::newRow("4 A busca") << 4 << A << n << 2026 << n << n << n << "b" << QStringList{"T02/2º ANO B"};
    QTest::newRow("4 A ano sem turmas") << 4 << A << n << 2024 << n << n << n << n << nada;
    QTest::newRow("4 P 2026") << 4 << P << "P02" << 2026 << n << n << n << n
                              << QStringList{"T01/1º ANO A", "T02/2º ANO B"};
    QTest::newRow("4 P 2025 só a vinculada") << 4 << P << "P01" << 2025 << n << n << n << n
                                             << QStringList{"T03/3º ANO C"};
    QTest::newRow("4 P sem professor vinculado") << 4 << P << semProfessor << 2026 << n << n << n << n << nada;

    // 5 drivers, 6 routes (the name is the answer), 7 vehicles (the plate), 8 workshops, 12 employees
    QTest::newRow("5 A todos") << 5 << A << n << 0 << n << n << n << n
                               << QStringList{"M02/ANTÔNIO VIEIRA", "M01/JOSÉ DIRCEU MOTTA"};
    QTest::newRow("5 P busca") << 5 << P << "P01" << 0 << n << n << n << "mot" << QStringList{"M01/JOSÉ DIRCEU MOTTA"};
    QTest::newRow("6 A todas") << 6 << A << n << 0 << n << n << n << n << QStringList{"ROTA NORTE", "ROTA SUL - SÍTIO"};
    QTest::newRow("6 A busca") << 6 << A << n << 0 << n << n << n << "sul" << QStringList{"ROTA SUL - SÍTIO"};
    QTest::newRow("7 A todos") << 7 << A << n << 0 << n << n << n << n
                               << QStringList{"ABC1D23/ÔNIBUS ESCOLAR", "XYZ9K87/VAN 12 LUGARES"};
    QTest::newRow("7 A busca") << 7 << A << n << 0 << n << n << n << "van" << QStringList{"XYZ9K87/VAN 12 LUGARES"};
    QTest::newRow("8 A todas") << 8 << A << n << 0 << n << n << n << n << QStringList{"O02/DANÇA", "O01/XADREZ"};
    QTest::newRow("8 P busca") << 8 << P << "P01" << 0 << n << n << n << "xa" << QStringList{"O01/XADREZ"};
    QTest::newRow("12 A todos") << 12 << A << n << 0 << n << n << n << n
                                << QStringList{"F02/LÚCIA PORTEIRA", "F01/PAULO MERENDEIRO"};
    QTest::newRow("12 A busca") << 12 << A << n << 0 << n << n << n << "mer" << QStringList{"F01/PAULO MERENDEIRO"};

    // 9 enrolled in a class of the working year: the search text is not used
    const QStringList turmaT01{"000002/JOÃO PEDRO", "000001/MARIA ROSA"};
    QTest::newRow("9 A turma") << 9 << A << n << 0 << "T01" << n << n << n << turmaT01;
    QTest::newRow("9 A ignora a busca") << 9 << A << n << 0 << "T01" << n << n << "zzz" << turmaT01;
    QTest::newRow("9 A turma sem matrícula no ano") << 9 << A << n << 0 << "T03" << n << n << n << nada;
    QTest::newRow("9 P turma vinculada") << 9 << P << "P02" << 0 << "T01" << n << n << n << turmaT01;
    QTest::newRow("9 P turma não vinculada") << 9 << P << "P03" << 0 << "T01" << n << n << n << nada;
    QTest::newRow("9 P sem professor vinculado") << 9 << P << semProfessor << 0 << "T02" << n << n << n << nada;

    // 10 enrolled in the working year; 11 of a class of the working year
    QTest::newRow("10 A todos do ano") << 10 << A << n << 0 << n << n << n << n
                                       << QStringList{"000002/JOÃO PEDRO", "000001/MARIA ROSA", "000004/PEDRO ALVES"};
    QTest::newRow("10 A busca") << 10 << A << n << 0 << n << n << n << "ros" << QStringList{"000001/MARIA ROSA"};
    QTest::newRow("11 A turma") << 11 << A << n << 0 << "T01" << n << n << n << turmaT01;
    QTest::newRow("11 A busca") << 11 << A << n << 0 << "T01" << n << n << "joão" << QStringList{"000002/JOÃO PEDRO"};
    QTest::newRow("11 P turma vinculada") << 11 << P << "P01" << 0 << "T02" << n << n << n
                                          << QStringList{"000004/PEDRO ALVES"};
    QTest::newRow("11 P turma não vinculada") << 11 << P << "P03" << 0 << "T01" << n << n << n << nada;

    // outside 1 to 12
    QTest::newRow("0 vazio") << 0 << A << n << 2026 << n << n << n << n << nada;
    QTest::newRow("13 vazio") << 13 << A << n << 2026 << n << n << n << n << nada;
}

void TesteConsulta::modos()
{
    QFETCH(int, modo);
    QFETCH(QString, tipo);
    QFETCH(QString, professor);
    QFETCH(int, ano);
    QFETCH(QString, turma);
    QFETCH(QString, turmaFiltro);
    QFETCH(QString, disciplinaFiltro);
    QFETCH(QString, digitado);
    QFETCH(QStringList, esperado);

    preparaContexto(modo, tipo, professor, ano, turma, turmaFiltro, disciplinaFiltro);
    Contexto().CodigoConsulta = QStringLiteral("anterior");
    Mensagens::Gravador msgs;
    TF_Consulta f(nullptr, m_banco->nomeConexao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    if (!digitado.isEmpty()) {
        digita(f, digitado);
        QCOMPARE(f.Edit1->text(), digitado.toUpper());
    }
    QCOMPARE(linhas(f), esperado);
    QCOMPARE(msgs.textos(), QStringList());

    // A double click on the last row returns its code (on an empty list, nothing).
    duploClique(f, int(esperado.size()) - 1);
    QCOMPARE(Contexto().CodigoConsulta, esperado.isEmpty() ? QString() : esperado.last().section(u'/', 0, 0));
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

void TesteConsulta::saida_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("Fechar esvazia o código preposto") << "Fechar" << "";
    QTest::newRow("caixa de fechar mantém o código") << "caixa" << "000004";
    QTest::newRow("Enter escolhe a linha atual") << "Enter" << "000002";
    QTest::newRow("duplo clique em lista vazia") << "vazia" << "";
    QTest::newRow("Enter na busca escolhe a linha destacada") << "EnterBusca" << "000003";
}

void TesteConsulta::saida()
{
    QFETCH(QString, acao);
    QFETCH(QString, esperado);
    preparaContexto(1, QStringLiteral("A"), QString(), 0, QString(), QString(), QString());
    Contexto().CodigoConsulta = QStringLiteral("000004");
    TF_Consulta f(nullptr, m_banco->nomeConexao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.qConsulta->rowCount(), 4);

    if (acao == QLatin1String("Fechar")) {
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    } else if (acao == QLatin1String("caixa")) {
        QVERIFY(f.close());
    } else if (acao == QLatin1String("Enter")) {
        f.Grade1->setFocus();
        QTest::keyClick(f.Grade1, Qt::Key_Down); // from the first row (Carla) to the second
        QTest::keyClick(f.Grade1, Qt::Key_Return);
    } else if (acao == QLatin1String("EnterBusca")) {
        digita(f, QStringLiteral("ros"));
        QCOMPARE(f.qConsulta->rowCount(), 2);
        QTest::keyClick(f.Edit1, Qt::Key_Return);   // the first of them, Carla Rossi
    } else {
        digita(f, QStringLiteral("nenhum"));
        QCOMPARE(f.qConsulta->rowCount(), 0);
        duploClique(f, -1);
    }
    QVERIFY(!f.isVisible());
    QCOMPARE(Contexto().CodigoConsulta, esperado);
}

// Keys typed in the search edit, in order ("<Down>", "<Up>", "<PgDn>", "<Enter>" or letters), and
// what the dialog answers: the code chosen, or "aberta" when it is still open.
void TesteConsulta::teclasNaBusca_data()
{
    QTest::addColumn<QStringList>("sequencia");
    QTest::addColumn<QString>("esperado");
    // every student: Carla Rossi 000003, JOÃO PEDRO 000002, MARIA ROSA 000001, PEDRO ALVES 000004
    QTest::newRow("Enter: a primeira") << QStringList{"<Enter>"} << "000003";
    QTest::newRow("Baixo Enter: a segunda") << QStringList{"<Down>", "<Enter>"} << "000002";
    QTest::newRow("Baixo Baixo Cima Enter") << QStringList{"<Down>", "<Down>", "<Up>", "<Enter>"} << "000002";
    QTest::newRow("Baixo além da última") << QStringList{"<Down>", "<Down>", "<Down>", "<Down>", "<Down>", "<Enter>"}
                                          << "000004";
    QTest::newRow("Página abaixo: a última") << QStringList{"<PgDn>", "<Enter>"} << "000004";
    // typed and Enter at once: the list follows the text before the choice
    QTest::newRow("digita e Enter sem pausa") << QStringList{"pedro", "<Enter>"} << "000002";
    QTest::newRow("digita, Baixo e Enter") << QStringList{"pedro", "<Down>", "<Enter>"} << "000004";
    QTest::newRow("Baixo e depois digita") << QStringList{"<Down>", "<Down>", "alves", "<Enter>"} << "000004";
    QTest::newRow("nada achado: fica aberta") << QStringList{"zzz", "<Enter>"} << "aberta";
}

void TesteConsulta::teclasNaBusca()
{
    QFETCH(QStringList, sequencia);
    QFETCH(QString, esperado);
    preparaContexto(1, QStringLiteral("A"), QString(), 0, QString(), QString(), QString());
    Contexto().CodigoConsulta = QStringLiteral("anterior");
    TF_Consulta f(nullptr, m_banco->nomeConexao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QHash<QString, Qt::Key> especiais{{"<Down>", Qt::Key_Down},
                                            {"<Up>", Qt::Key_Up},
                                            {"<PgDn>", Qt::Key_PageDown},
                                            {"<Enter>", Qt::Key_Return}};
    for (const QString &t : std::as_const(sequencia)) {
        if (especiais.contains(t))
            QTest::keyClick(f.Edit1, especiais.value(t));
        else
            teclas(f, t);   // no pause: the search is still waiting
    }
    if (esperado == QLatin1String("aberta")) {
        QVERIFY(f.isVisible());
        QCOMPARE(Contexto().CodigoConsulta, QStringLiteral("anterior"));
        QVERIFY(f.close());
        return;
    }
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QCOMPARE(Contexto().CodigoConsulta, esperado);
}

// Tab goes from the search to the list and then to "Fechar", never through the list's cells;
// the columns carry captions, not the names of the statement's columns.
void TesteConsulta::ordemDoTabETitulos()
{
    const struct
    {
        int modo;
        QStringList titulos;
    } casos[] = {{1, {"Código", "Aluno"}}, {4, {"Código", "Turma"}}, {6, {"Rota"}},
                 {7, {"Placa", "Veículo"}}, {9, {"Código", "Aluno"}}, {12, {"Código", "Funcionário"}}};
    for (const auto &c : casos) {
        preparaContexto(c.modo, QStringLiteral("A"), QString(), 2026, QStringLiteral("T01"), QString(), QString());
        TF_Consulta f(nullptr, m_banco->nomeConexao());
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QStringList titulos;
        for (int i = 0; i < f.qConsulta->columnCount(); ++i)
            titulos << f.Grade1->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(titulos, c.titulos);
        if (c.modo != 1)
            continue;
        QVERIFY(f.Edit1->hasFocus());
        QStringList foco;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            foco << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(foco, QStringList({"Grade1", "BitBtn1", "Edit1"}));
        // Enter in the list still chooses its row
        QTest::keyClick(f.Edit1, Qt::Key_Tab);
        QTest::keyClick(f.Grade1, Qt::Key_Down);
        QTest::keyClick(f.Grade1, Qt::Key_Return);
        QCOMPARE(Contexto().CodigoConsulta, QStringLiteral("000002"));
    }
}

// After a row is chosen through the "..." button of a field, the focus goes on to the next
// field, past the clear button beside it; closed without a choice, it stays on the button.
void TesteConsulta::focoAposEscolha_data()
{
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("foco");
    QTest::newRow("escolha por Enter na busca") << "Enter" << "proximo";
    QTest::newRow("Fechar") << "Fechar" << "busca";
    QTest::newRow("busca vazia e Enter, depois Fechar") << "vazia" << "busca";
}

void TesteConsulta::focoAposEscolha()
{
    QFETCH(QString, saida);
    QFETCH(QString, foco);
    QSqlDatabase compartilhada = m_banco->outraConexao(QStringLiteral("ADConnection"));
    preparaContexto(4, QStringLiteral("A"), QString(), 2026, QString(), QString(), QString());
    {
        QWidget janela;
        auto *l = new QHBoxLayout(&janela);
        auto *caixa = new QLineEdit(&janela);
        auto *busca = new QToolButton(&janela);
        busca->setObjectName(QStringLiteral("busca"));
        busca->setText(QStringLiteral("..."));
        auto *limpa = new QToolButton(&janela);
        limpa->setText(QStringLiteral("X"));
        auto *proximo = new QLineEdit(&janela);
        proximo->setObjectName(QStringLiteral("proximo"));
        for (QWidget *w : std::initializer_list<QWidget *>{caixa, busca, limpa, proximo}) {
            w->setFocusPolicy(Qt::StrongFocus);
            l->addWidget(w);
        }
        QString resposta;
        connect(busca, &QToolButton::clicked, &janela,
                [&] { resposta = AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = 2026}); });
        janela.show();
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        busca->setFocus();
        QTimer::singleShot(0, [saida] {
            if (saida == QLatin1String("Enter")) {
                QTest::keyClick(F_Consulta->Edit1, Qt::Key_Return);
            } else {
                if (saida == QLatin1String("vazia")) {
                    teclas(*F_Consulta, QStringLiteral("zzz"));
                    QTest::keyClick(F_Consulta->Edit1, Qt::Key_Return);
                    QVERIFY(F_Consulta->isVisible());
                }
                QTest::mouseClick(F_Consulta->BitBtn1, Qt::LeftButton);
            }
        });
        QTest::keyClick(busca, Qt::Key_Space);
        QCOMPARE(resposta, saida == QLatin1String("Enter") ? QStringLiteral("T01") : QString());
        janela.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&janela));
        QCOMPARE(janela.focusWidget()->objectName(), foco);
    }
    delete F_Consulta;
    compartilhada = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
}

// The dialog is created once and kept; each showing starts with an empty search.
void TesteConsulta::janelaMantida()
{
    QSqlDatabase compartilhada = m_banco->outraConexao(QStringLiteral("ADConnection"));
    QVERIFY(compartilhada.isOpen());
    preparaContexto(4, QStringLiteral("A"), QString(), 2026, QString(), QString(), QString());
    QVERIFY(!F_Consulta);

    QStringList vistos;
    QTimer::singleShot(0, [&vistos] {
        vistos << F_Consulta->Edit1->text() << linhas(*F_Consulta).join(u',');
        digita(*F_Consulta, QStringLiteral("b"));
        duploClique(*F_Consulta, 0);
    });
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = 2026}), QStringLiteral("T02"));
    TF_Consulta *primeira = F_Consulta;
    QVERIFY(primeira);
    QVERIFY(!primeira->isVisible());

    QTimer::singleShot(0, [&vistos] {
        vistos << F_Consulta->Edit1->text() << linhas(*F_Consulta).join(u',');
        QTest::mouseClick(F_Consulta->BitBtn1, Qt::LeftButton);
    });
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::Rotas, .atual = QStringLiteral("ROTA NORTE")}), QString());
    QCOMPARE(F_Consulta, primeira);
    QCOMPARE(vistos, (QStringList{"", "T01/1º ANO A,T02/2º ANO B", "", "ROTA NORTE,ROTA SUL - SÍTIO"}));

    delete F_Consulta;
    QVERIFY(!F_Consulta);
    compartilhada = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
}

void TesteConsulta::erroDeConsulta_data()
{
    QTest::addColumn<QString>("estrago");
    QTest::addColumn<int>("modo");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("motoristas: o erro é mostrado") << "drop table tmotoristas" << 5 << true;
    QTest::newRow("alunos da turma: o erro é ignorado") << "drop table tmatricula1" << 9 << false;
}

void TesteConsulta::erroDeConsulta()
{
    QFETCH(QString, estrago);
    QFETCH(int, modo);
    QFETCH(bool, avisa);
    BancoTeste banco;
    QVERIFY(banco.exec(estrago));
    preparaContexto(modo, QStringLiteral("A"), QString(), 0, QStringLiteral("T01"), QString(), QString());
    Mensagens::Gravador msgs;
    TF_Consulta f(nullptr, banco.nomeConexao());
    f.show();
    QCOMPARE(f.qConsulta->rowCount(), 0);
    if (avisa) {
        QCOMPARE(msgs.textos().size(), 1);
        QVERIFY2(msgs.ultimo().contains(QStringLiteral("tmotoristas")), qPrintable(msgs.ultimo()));
        QCOMPARE(msgs.tipos(), QList<Mensagens::Tipo>{Mensagens::Tipo::Erro});
    } else {
        QCOMPARE(msgs.textos(), QStringList());
    }
    duploClique(f, -1);
    QCOMPARE(Contexto().CodigoConsulta, QString());
}

// The one call puts the request into the context: a class or a filter left there by an
// earlier caller never narrows the next search, and the close box gives back the caller's
// own value, never an earlier answer.
void TesteConsulta::pedidoDoChamador()
{
    QSqlDatabase compartilhada = m_banco->outraConexao(QStringLiteral("ADConnection"));
    QVERIFY(compartilhada.isOpen());
    // What earlier callers left behind.
    preparaContexto(2, QStringLiteral("A"), QString(), 2024, QStringLiteral("T02"), QStringLiteral("T03"),
                    QStringLiteral("D04"));
    Contexto().CodigoConsulta = QStringLiteral("P01");

    QStringList vistos;
    auto fecha = [&vistos] {
        vistos << linhas(*F_Consulta).join(u',');
        QVERIFY(F_Consulta->close());
    };
    QTimer::singleShot(0, fecha);
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::Professores}), QString());
    QCOMPARE(Contexto().TipoConsulta, 3);
    QCOMPARE(Contexto().AnoConsulta, 2026);
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("T02")); // not a class the teachers' search reads

    QTimer::singleShot(0, fecha);
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::Disciplinas, .turma = QStringLiteral("T01"), .atual = QStringLiteral("D02")}),
             QStringLiteral("D02"));
    QCOMPARE(Contexto().TurmaSelecionada, QStringLiteral("T01"));

    // The same class for a teacher: only the teacher's subjects there, in the year asked for.
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("P01");
    QTimer::singleShot(0, fecha);
    QCOMPARE(AbreConsulta({.modo = ModoConsulta::Disciplinas, .turma = QStringLiteral("T01")}), QString());
    QTimer::singleShot(0, fecha);
    AbreConsulta({.modo = ModoConsulta::TurmasDoAno, .ano = 2025});

    QCOMPARE(vistos, (QStringList{"P01/ANA SOUZA,P02/BRUNO LIMA,P03/CARLOS ROSA",
                                  "D03/HISTÓRIA,D01/MATEMÁTICA,D02/PORTUGUÊS", "D01/MATEMÁTICA", "T03/3º ANO C"}));
    delete F_Consulta;
    compartilhada = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("ADConnection"));
}

// Keys typed one after the other make one search, once the typing pauses.
void TesteConsulta::pausaNaDigitacao()
{
    preparaContexto(1, QStringLiteral("A"), QString(), 0, QString(), QString(), QString());
    TF_Consulta f(nullptr, m_banco->nomeConexao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const int leituras = f.qConsulta->leituras();
    QCOMPARE(linhas(f).size(), 4);

    teclas(f, QStringLiteral("ros"));
    QCOMPARE(f.Edit1->text(), QStringLiteral("ROS"));
    QVERIFY(f.EsperaDigitacao->isActive());
    QCOMPARE(f.qConsulta->leituras(), leituras);
    QCOMPARE(f.qConsulta->rowCount(), 4);

    esperaPausa(f);
    QCOMPARE(f.qConsulta->leituras(), leituras + 1);
    QCOMPARE(linhas(f), (QStringList{"000003/Carla Rossi", "000001/MARIA ROSA"}));
    // A choice made while a search waits takes the row shown, and the search never runs.
    teclas(f, QStringLiteral("x"));
    duploClique(f, 1);
    QCOMPARE(Contexto().CodigoConsulta, QStringLiteral("000001"));
    QVERIFY(!f.EsperaDigitacao->isActive());
}

// A school of many students: the dialog reads the rows of one screen, then the next screen
// when the user goes past the last row read, in order, no row twice and none left out.
void TesteConsulta::primeiraTelaEProximaAoRolar()
{
    BancoTeste banco;
    // 450 students, two of each name, so the order needs the code to tell them apart.
    QStringList valores, esperado;
    for (int i = 0; i < 450; ++i) {
        const QString codigo = QStringLiteral("%1").arg(900000 - i, 6, 10, QChar(u'0'));
        const QString nome = QStringLiteral("ALUNO %1").arg(i / 2, 3, 10, QChar(u'0'));
        valores << QStringLiteral("('%1', '%2')").arg(codigo, nome);
    }
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ") + valores.join(u',')));
    {
        QSqlQuery q(banco.db());
        QVERIFY(q.exec(QStringLiteral("select Codigo, Aluno from taluno order by Aluno, Codigo")));
        while (q.next())
            esperado << q.value(0).toString() + u'/' + q.value(1).toString();
    }
    QCOMPARE(esperado.size(), 450);

    preparaContexto(1, QStringLiteral("A"), QString(), 0, QString(), QString(), QString());
    TF_Consulta f(nullptr, banco.nomeConexao());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const int tela = f.qConsulta->linhasPorLeitura();
    // One screen: every row in view, and at most the rows of one read.
    const int visiveis = f.Grade1->viewport()->height() / f.Grade1->verticalHeader()->defaultSectionSize();
    QVERIFY2(tela > visiveis && tela <= ConsultaPaginada::kMaximoPorLeitura, qPrintable(QString::number(tela)));
    QVERIFY(2 * tela < 450);

    // The first read brought exactly one screen from the server.
    auto mostradas = [&f] {
        QStringList r;
        for (int i = 0; i < f.qConsulta->rowCount(); ++i)
            r << f.qConsulta->index(i, 0).data().toString() + u'/' + f.qConsulta->index(i, 1).data().toString();
        return r;
    };
    QCOMPARE(f.qConsulta->leituras(), 1);
    QCOMPARE(mostradas(), esperado.mid(0, tela));
    QVERIFY(f.qConsulta->canFetchMore());

    // Ctrl+End goes to the last row read; the list scrolls and reads the next screen.
    f.Grade1->setFocus();
    QTest::keyClick(f.Grade1, Qt::Key_End, Qt::ControlModifier);
    QTRY_COMPARE(f.qConsulta->leituras(), 2);
    QCOMPARE(mostradas(), esperado.mid(0, 2 * tela));

    // A row of the second screen is chosen as any other.
    f.Grade1->setCurrentIndex(f.qConsulta->index(tela + 1, 0));
    QTest::keyClick(f.Grade1, Qt::Key_Return);
    QCOMPARE(Contexto().CodigoConsulta, esperado[tela + 1].section(u'/', 0, 0));

    // A search starts again from its own first screen.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    digita(f, QStringLiteral("aluno 1"));
    QCOMPARE(mostradas(), esperado.filter(QStringLiteral("ALUNO 1")).mid(0, tela));
    // Read to the end, the list holds every match once.
    QCOMPARE(linhas(f), esperado.filter(QStringLiteral("ALUNO 1")));
}

// Names the collation holds equal though they are spelt apart (accents, case), names repeated
// under other codes, and the codes out of the names' order: the order needs its last key, and
// the rows after a page's last one must be found by the order's values, not by their text.
const QStringList kNomesParecidos = {QStringLiteral("JOSÉ SILVA"), QStringLiteral("JOSE SILVA"), QStringLiteral("José Silva"),
                                     QStringLiteral("ÁLVARO LIMA"), QStringLiteral("ALVARO LIMA"), QStringLiteral("ÂNGELA MOTA"),
                                     QStringLiteral("ANGELA MOTA"), QStringLiteral("CONCEIÇÃO"), QStringLiteral("CONCEICAO"),
                                     QStringLiteral("ÉDSON")};

// The list read page by page with its pages of porPagina rows against one plain read of the
// same statement in the same order: the second page, the last one and the whole list.
void TesteConsulta::paginasPorChave_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<ConsultaPaginada::Chave>>("ordem");
    QTest::addColumn<int>("ocultas");
    QTest::addColumn<QString>("ordemPlana");

    QTest::newRow("nomes com acento e iguais, depois o código")
        << QStringLiteral("select Codigo, Aluno from taluno where upper(Aluno) like :b")
        << QList<ConsultaPaginada::Chave>{"Aluno", "Codigo"} << 0 << QStringLiteral("Aluno, Codigo");
    QTest::newRow("só o código")
        << QStringLiteral("select Codigo, Aluno from taluno where upper(Aluno) like :b")
        << QList<ConsultaPaginada::Chave>{"Codigo"} << 0 << QStringLiteral("Codigo");
    // Names missing (NULL) come first, and the enrolment that tells two equal names apart is
    // read for the order only.
    QTest::newRow("nomes nulos e chave oculta")
        << QStringLiteral("select Aluno as Codigo, Aluno1 as Nome, tmatricula1.Codigo as Matricula from tmatricula1 "
                          "where Ano = 2026 and Turma = 'P01' and ifnull(Aluno1, '') like :b")
        << QList<ConsultaPaginada::Chave>{{QStringLiteral("aluno1"), QStringLiteral("Nome")},
                                          {QStringLiteral("tmatricula1.Codigo"), QStringLiteral("Matricula")}}
        << 1 << QStringLiteral("aluno1, tmatricula1.Codigo");
}

void TesteConsulta::paginasPorChave()
{
    QFETCH(QString, sql);
    QFETCH(QList<ConsultaPaginada::Chave>, ordem);
    QFETCH(int, ocultas);
    QFETCH(QString, ordemPlana);

    BancoTeste banco;
    QStringList alunos, matriculas;
    for (int i = 0; i < 47; ++i) {
        const QString codigo = QStringLiteral("%1").arg((i * 37) % 101 + 100, 6, 10, QChar(u'0'));
        const QString nome = kNomesParecidos[i % kNomesParecidos.size()];
        alunos << QStringLiteral("('%1', '%2')").arg(codigo, nome);
        matriculas << QStringLiteral("('%1', %2, 'P01', 2026)").arg(codigo, i % 9 == 0 ? QStringLiteral("null") : u'\'' + nome + u'\'');
    }
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) values ") + alunos.join(u',')));
    QVERIFY(banco.exec(QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano) values ") + matriculas.join(u',')));

    QStringList plana;
    {
        QSqlQuery q(banco.db());
        QVERIFY(q.prepare(sql + QStringLiteral(" order by ") + ordemPlana));
        q.bindValue(QStringLiteral(":b"), QStringLiteral("%"));
        QVERIFY(q.exec());
        while (q.next()) {
            QStringList campos;
            for (int c = 0; c < q.record().count() - ocultas; ++c)
                campos << q.value(c).toString();
            plana << campos.join(u'/');
        }
    }
    QCOMPARE(plana.size(), 47);

    const int porPagina = 6;
    ConsultaPaginada m;
    QVERIFY2(m.abre(banco.nomeConexao(), sql, {{QStringLiteral(":b"), QStringLiteral("%")}}, ordem, porPagina, ocultas),
             qPrintable(m.ultimoErro()));
    QCOMPARE(m.columnCount(), 2);
    QList<QStringList> paginas;
    auto novas = [&m](int de) {
        QStringList r;
        for (int i = de; i < m.rowCount(); ++i)
            r << m.index(i, 0).data().toString() + u'/' + m.index(i, 1).data().toString();
        return r;
    };
    paginas << novas(0);
    while (m.canFetchMore()) {
        const int antes = m.rowCount();
        m.fetchMore();
        QVERIFY(m.ultimoErro().isEmpty());
        paginas << novas(antes);
    }
    // 47 rows: seven pages of six and a last one of five
    QCOMPARE(paginas.size(), 8);
    QCOMPARE(m.leituras(), 8);
    QCOMPARE(paginas[1], plana.mid(porPagina, porPagina));
    QCOMPARE(paginas.last(), plana.mid(7 * porPagina));
    QStringList todas;
    for (const QStringList &p : paginas)
        todas << p;
    QCOMPARE(todas, plana);
}

// The search dialog over a school of 3,000 students scrolled to its end: the last screen holds
// the last rows of a plain read, and reading it costs the server about one screen of rows, not
// the rows before it.
void TesteConsulta::ultimaTelaLidaPelaChave()
{
    BancoTeste banco;
    QStringList nomes;
    for (const QString &n : kNomesParecidos)
        nomes << u'\'' + n + u'\'';
    QVERIFY(banco.exec(QStringLiteral("insert into taluno (Codigo, Aluno) select lpad((seq * 7919) %% 3001, 6, '0'), "
                                      "elt(1 + seq %% 10, %1) from seq_1_to_3000")
                           .arg(nomes.join(u','))
                           .replace(QStringLiteral("%%"), QStringLiteral("%"))));
    QStringList plana;
    {
        QSqlQuery q(banco.db());
        QVERIFY(q.exec(QStringLiteral("select Codigo, Aluno from taluno order by Aluno, Codigo")));
        while (q.next())
            plana << q.value(0).toString() + u'/' + q.value(1).toString();
    }
    QCOMPARE(plana.size(), 3000);

    preparaContexto(1, QStringLiteral("A"), QString(), 0, QString(), QString(), QString());
    TF_Consulta f(nullptr, banco.nomeConexao());
    f.resize(518, 555);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const int tela = f.qConsulta->linhasPorLeitura();
    f.Grade1->setFocus();
    LeiturasServidor leituras(banco.db());
    while (f.qConsulta->canFetchMore()) {
        leituras.zera();
        const int lidas = f.qConsulta->leituras();
        QTest::keyClick(f.Grade1, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(f.qConsulta->leituras(), lidas + 1);
    }
    const LeiturasServidor::Lidas ultima = leituras.lidas();
    QVERIFY2(ultima.total() <= 10 * tela, qPrintable(QStringLiteral("%1 linhas lidas pelo servidor para uma tela de %2")
                                                        .arg(ultima.total())
                                                        .arg(tela)));
    QCOMPARE(f.qConsulta->rowCount(), 3000);
    QStringList mostradas;
    for (int i = 0; i < f.qConsulta->rowCount(); ++i)
        mostradas << f.qConsulta->index(i, 0).data().toString() + u'/' + f.qConsulta->index(i, 1).data().toString();
    QCOMPARE(mostradas.mid(3000 - tela), plana.mid(3000 - tela));
    QCOMPARE(mostradas, plana);
    // The last row chosen as any other.
    QTest::keyClick(f.Grade1, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.Grade1->currentIndex().row(), 2999);
    QTest::keyClick(f.Grade1, Qt::Key_Return);
    QCOMPARE(Contexto().CodigoConsulta, plana.last().section(u'/', 0, 0));
}

QTEST_MAIN(TesteConsulta)
#include "tst_consulta.moc"
