// The statements and rules of the plans on the real server: the plan lists and their filters,
// the theme and box lists, the competences of a subject's area, the copies of objects and
// skills from matching plans, and what a teacher user may save or delete.
#include "BancoTeste.h"
#include "Contexto.h"
#include "DadosPlanos.h"
#include "Dataset.h"
#include "RestricaoProfessor.h"

#include <QtTest/QTest>

using namespace DadosPlanos;

// Runs the plan queries and plan rules and compares what comes back, ids, names, texts or refusal
// messages, with literal expectations. A query test builds an Instrucao, hands it to a ConsultaSql
// on the test connection, mostly through coluna, and joins one column in row order, so both the
// choice and the order of rows are checked. The school is inserted once in initTestCase and shared
// by the tests that follow, so a test that adds rows also removes them. The tests of required
// fields and of ownership work on plain values and touch no database. These macros let the types
// be columns of the Qt Test data tables.
Q_DECLARE_METATYPE(TipoPlano)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(FormaTemas)
Q_DECLARE_METATYPE(RegrasPlanos::Operacao)

namespace {

// Two teachers, two series, two subjects (areas 3 and none), themes, and plans of two years.
const char *const kEscola[] = {
    "insert into tprofessor (Codigo, Professor) values ('000001', 'ANA'), ('000002', 'BRUNO'), ('000003', 'CARLA')",
    "insert into tserie (Codigo, Serie) values ('001', '6º ANO'), ('002', '7º ANO')",
    "insert into tdisciplina (Codigo, Disciplina, area) values ('000010', 'CIENCIAS', 3), ('000020', 'ARTE', null)",
    "insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
    "('000001', '000100', '000010', 2026), ('000001', '000100', '000020', 2025), ('000002', '000100', '000020', 2026)",
    "insert into ttemas (id, disciplina, serie, tema) values (5, '000010', '001', 'VIDA E EVOLUÇÃO'), "
    "(2, '000010', '001', 'MATÉRIA E ENERGIA'), (9, '000020', '001', 'ARTES VISUAIS'), (4, '000010', '002', 'TERRA'), "
    "(7, '000010', '001', null)",
    // annual plans: ids chosen so that the order by theme differs from the order by id
    "insert into tplanoanual (id, ano, serie, disciplina, professor, tema, objeto) values "
    "(1, 2026, '001', '000010', '000001', 5, 'OBJ 1'), (2, 2026, '001', '000010', '000001', 2, 'OBJ 2'), "
    "(3, 2026, '002', '000010', '000002', 4, 'OBJ 3'), (4, 2025, '001', '000010', '000001', 5, 'OBJ ANTIGO'), "
    "(5, 2026, '001', '000020', '000002', 9, 'OBJ 5'), (6, 2026, '001', '000010', '000001', 5, 'OBJ 6'), "
    "(7, 2026, '001', '000010', '000001', 99, 'TEMA APAGADO')",
    "insert into tplanobimestre (id, ano, bimestre, serie, disciplina, professor, tema, habilidades) values "
    "(11, 2026, 2, '001', '000010', '000001', 5, 'HAB B2'), (12, 2026, 1, '001', '000010', '000001', 5, 'HAB B1'), "
    "(13, 2026, 1, '001', '000010', '000002', 5, 'HAB OUTRO'), (14, 2025, 1, '001', '000010', '000001', 5, 'HAB VELHA'), "
    "(15, 2026, 2, '001', '000010', '000001', 5, 'HAB B2 SEGUNDA')",
    "insert into tplanoaula (id, professor, disciplina, serie, tema, datade) values "
    "(21, '000001', '000010', '001', 5, '2026-03-10'), (22, '000001', '000010', '001', 5, '2026-02-01'), "
    "(23, '000002', '000020', '001', 9, '2026-03-31'), (24, '000001', '000010', '001', 5, null), "
    "(25, '000001', '000010', '001', 5, '2025-11-20')",
};

// A null that still has the type QString: isNull() is true and isValid() too, unlike a bare
// QVariant(). It plays the theme left empty in copiasDePlanos.
const QVariant nulo(QMetaType::fromType<QString>());

} // namespace

// Qt Test runs the private slots in the order declared here and calls each _data slot just before
// its namesake, once per row it added.
class TesteDadosPlanos : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void filtraPlanos_data();
    void filtraPlanos();
    void nomesDaLista();
    void listasDasCaixas();
    void listaTemas_data();
    void listaTemas();
    void competencias();
    void copiasDePlanos();
    void exigidos_data();
    void exigidos();
    void dono_data();
    void dono();
    void professorGuardado();

private:
    // Runs a statement in a query of a window, as the windows do; the given column of each row.
    QStringList coluna(const Instrucao &c, const QString &campo);
    // Null before initTestCase and again after cleanupTestCase. The tests take the connection name
    // and the db handle from it, and their queries are locals, so these are gone before the
    // database is.
    std::unique_ptr<BancoTeste> m_banco;
};

// A QVERIFY that fails here makes Qt Test skip the test functions, so none of them runs on a
// half-filled school.
void TesteDadosPlanos::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // The literals hold accented names in UTF-8, so they go through fromUtf8; a Latin-1 conversion
    // would spoil "6º ANO" and the comparisons on it.
    for (const char *sql : kEscola)
        QVERIFY(m_banco->exec(QString::fromUtf8(sql)));
    Contexto().reinicia();
    // Set after reinicia, so the reset cannot overwrite it. With "A",
    // RestricaoProfessor::doUsuario(2026) leaves the lists unrestricted, which the tests count on
    // wherever they call it.
    Contexto().TipoUsuario = QStringLiteral("A");
}

void TesteDadosPlanos::cleanupTestCase() { m_banco.reset(); }

// Opens the statement and collects one column as text, in the order the rows arrive. A statement
// that fails gives the single entry "<erro>" and logs the database's message, so it cannot pass
// for an empty result in the tests that expect no rows.
QStringList TesteDadosPlanos::coluna(const Instrucao &c, const QString &campo)
{
    ConsultaSql q(m_banco->nomeConexao());
    prepara(q, c);
    if (!q.Open()) {
        qWarning("%s", qPrintable(q.UltimoErro()));
        return {QStringLiteral("<erro>")};
    }
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName(campo).AsString();
    return r;
}

// Each row sets the filter and the user, and gives the ids in the exact order expected. The rows
// cover the three types of plan, first without a filter and then with the conditions that type
// accepts.
void TesteDadosPlanos::filtraPlanos_data()
{
    QTest::addColumn<TipoPlano>("tipo");
    QTest::addColumn<QString>("usuario");     // "" another type; a teacher's code (or "-": none linked)
    QTest::addColumn<QVariantList>("caixas");   // series, subject, teacher
    QTest::addColumn<int>("bimestre");
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("ids");

    // Three invalid variants: no choice made in any box.
    const QVariantList nenhuma{QVariant(), QVariant(), QVariant()};
    const auto A = TipoPlano::Anual, B = TipoPlano::Bimestral, L = TipoPlano::Aula;
    // annual plans of the year, by theme id then id; the plan of another year is out
    QTest::newRow("anual: o ano todo") << A << QString() << nenhuma << 0 << QDate() << QDate() << "2,3,1,6,5,7";
    // Plan 3 belongs to series 002 and drops out. The others follow their themes: 2 (theme 2), 1
    // and 6 (theme 5), 5 (theme 9), 7 (theme 99, which is not in ttemas but does not remove the
    // plan).
    QTest::newRow("anual: série") << A << QString() << QVariantList{"001", {}, {}} << 0 << QDate() << QDate()
                                  << "2,1,6,5,7";
    QTest::newRow("anual: série e componente")
        << A << QString() << QVariantList{"001", "000020", {}} << 0 << QDate() << QDate() << "5";
    QTest::newRow("anual: professor") << A << QString() << QVariantList{{}, {}, "000002"} << 0 << QDate() << QDate()
                                      << "3,5";
    // Zero as a number, as text or padded to the width of a code means an empty box, so the result
    // equals that of the first row.
    QTest::newRow("anual: caixas limpas (0) não filtram")
        << A << QString() << QVariantList{0, "0", "000000"} << 0 << QDate() << QDate() << "2,3,1,6,5,7";
    QTest::newRow("anual: professor usuário vê só os seus")
        << A << "000001" << nenhuma << 0 << QDate() << QDate() << "2,1,6,7";
    // The box narrows the user's own plans and does not replace the restriction: teacher 000001
    // and teacher 000002 at once match nothing.
    QTest::newRow("anual: professor usuário não vê os de outro pela caixa")
        << A << "000001" << QVariantList{{}, {}, "000002"} << 0 << QDate() << QDate() << "";
    // A teacher user with no linked code must get no plans; an empty code read as "no restriction"
    // would show everybody's.
    QTest::newRow("anual: professor usuário sem vínculo não vê nada")
        << A << "-" << nenhuma << 0 << QDate() << QDate() << "";
    // These plans share theme 5, so the order falls to the id: 11, of the second bimester, comes
    // before 12, of the first. Plan 14 is of 2025 and stays out.
    QTest::newRow("bimestral: todos") << B << QString() << nenhuma << 0 << QDate() << QDate() << "11,12,13,15";
    QTest::newRow("bimestral: 2º") << B << QString() << nenhuma << 2 << QDate() << QDate() << "11,15";
    // Three conditions meet here: of the first-bimester plans, 13 is another teacher's and 14 is
    // of 2025, which leaves 12.
    QTest::newRow("bimestral: 1º do professor usuário")
        << B << "000001" << nenhuma << 1 << QDate() << QDate() << "12";
    // The working year does not limit lesson plans: 25, dated 2025-11-20, is listed although the
    // filter's year is 2026. Plan 24 has a null date, which sorts ahead of the real ones.
    QTest::newRow("aula: todas, pela data inicial (sem data primeiro)")
        << L << QString() << nenhuma << 0 << QDate() << QDate() << "24,25,22,21,23";
    // Plan 22 starts on the first day and 21 on the last, so either would vanish if its bound were
    // exclusive. Plan 24 leaves as soon as a bound is given, as a null date satisfies no
    // comparison.
    QTest::newRow("aula: entre duas datas, os dois dias inclusive")
        << L << QString() << nenhuma << 0 << QDate(2026, 2, 1) << QDate(2026, 3, 10) << "22,21";
    QTest::newRow("aula: só a data inicial") << L << QString() << nenhuma << 0 << QDate(2026, 3, 1) << QDate() << "21,23";
    QTest::newRow("aula: só a data final") << L << QString() << nenhuma << 0 << QDate() << QDate(2026, 1, 1) << "25";
    // Reversed dates are not swapped; they simply match nothing.
    QTest::newRow("aula: primeira data depois da última") << L << QString() << nenhuma << 0 << QDate(2026, 4, 1)
                                                          << QDate(2026, 3, 1) << "";
}

// Builds the filter from one data row, runs it and compares the joined ids, then looks at the text
// of the statement itself.
void TesteDadosPlanos::filtraPlanos()
{
    QFETCH(TipoPlano, tipo);
    QFETCH(QString, usuario);
    QFETCH(QVariantList, caixas);
    QFETCH(int, bimestre);
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QString, ids);

    FiltroPlanos f;
    f.tipo = tipo;
    // Fixed for every row, so the plans of 2025 in the school act as the ones to be left out of
    // the annual and bimestral lists.
    f.ano = 2026;
    f.serie = caixas.at(0);
    f.disciplina = caixas.at(1);
    f.professor = caixas.at(2);
    f.bimestre = bimestre;
    f.de = de;
    f.ate = ate;
    // An empty usuario takes the restriction from the context, which initTestCase set to a user
    // who is not a teacher. "-" becomes a teacher with an empty code, and anything else is the
    // teacher's code.
    const RestricaoProfessor r = usuario.isEmpty() ? RestricaoProfessor::doUsuario(2026)
                                                   : RestricaoProfessor(usuario == QLatin1String("-") ? QString() : usuario, 2026);
    // Kept in a variable because its sql is searched afterwards for the box values, which must
    // travel as bound parameters. Zero values are skipped there, since a "0" could occur in the
    // text for other reasons.
    const Instrucao c = FiltraPlanos(f, r);
    QCOMPARE(coluna(c, QStringLiteral("id")).join(u','), ids);
    // no value is ever part of the text
    for (const QVariant &v : caixas)
        if (!v.toString().isEmpty() && v.toInt() != 0)
            QVERIFY2(!c.sql.contains(v.toString()), qPrintable(c.sql));
}

// Checks that a list brings the names of teacher, subject, series and theme with each row, so that
// a window needs no further query per row.
void TesteDadosPlanos::nomesDaLista()
{
    // The type keeps its default here, and the rows expected below are annual plans.
    FiltroPlanos f;
    f.ano = 2026;
    f.serie = QStringLiteral("001");
    f.disciplina = QStringLiteral("000010");
    ConsultaSql q(m_banco->nomeConexao());
    prepara(q, FiltraPlanos(f, RestricaoProfessor::doUsuario(2026)));
    // Zeroed right before Open, so that the count read after it belongs to this statement alone.
    Dataset::zeraContadores();
    QVERIFY(q.Open());
    QCOMPARE(Dataset::contadores().consultas, 1);   // the rows with their names, in one statement
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        // The d_ fields are names found through the codes, while tema is the stored id. Plan 7
        // shows the difference: d_tema is empty but tema is still 99.
        for (const char *campo : {"id", "d_professor", "d_disciplina", "d_serie", "d_tema", "tema"})
            l << q.FieldByName(QLatin1String(campo)).AsString();
        linhas << l.join(u'|');
    }
    // a theme no longer registered leaves its name empty
    QCOMPARE(linhas, (QStringList{"2|ANA|CIENCIAS|6º ANO|MATÉRIA E ENERGIA|2", "1|ANA|CIENCIAS|6º ANO|VIDA E EVOLUÇÃO|5",
                                  "6|ANA|CIENCIAS|6º ANO|VIDA E EVOLUÇÃO|5", "7|ANA|CIENCIAS|6º ANO||99"}));
    // the texts of the plans stay out of a list
    QVERIFY(!q.FindField(QStringLiteral("objeto")).isValid());

    f.tipo = TipoPlano::Aula;
    // The same filter is reused, so the earlier series and subject must be cleared, or they would
    // exclude the only lesson plan of teacher 000002, number 23.
    f.serie = f.disciplina = QVariant();
    f.professor = QStringLiteral("000002");
    ConsultaSql aulas(m_banco->nomeConexao());
    prepara(aulas, FiltraPlanos(f, RestricaoProfessor::doUsuario(2026)));
    QVERIFY(aulas.Open());
    // Read without First(): after Open the query already stands on its first row.
    QCOMPARE(aulas.FieldByName(QStringLiteral("d_disciplina")).AsString(), QStringLiteral("ARTE"));
    QVERIFY(aulas.FindField(QStringLiteral("d_componente")).isValid());
}

// The lists come in the order of the names, not of the codes: ARTE (000020) precedes CIENCIAS
// (000010). CARLA is listed although she has no class assigned.
void TesteDadosPlanos::listasDasCaixas()
{
    const RestricaoProfessor todos = RestricaoProfessor::doUsuario(2026);
    QCOMPARE(coluna(ListaSeries(), QStringLiteral("serie")), (QStringList{"6º ANO", "7º ANO"}));
    QCOMPARE(coluna(ListaDisciplinas(todos), QStringLiteral("disciplina")), (QStringList{"ARTE", "CIENCIAS"}));
    QCOMPARE(coluna(ListaProfessores(todos), QStringLiteral("professor")), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // a teacher: the subjects assigned in the working year only, and the teacher alone
    const RestricaoProfessor ana(QStringLiteral("000001"), 2026);
    // Teacher 000001 has CIENCIAS in 2026 and ARTE in 2025, so the year of the restriction decides
    // that ARTE stays out.
    QCOMPARE(coluna(ListaDisciplinas(ana), QStringLiteral("disciplina")), QStringList{"CIENCIAS"});
    QCOMPARE(coluna(ListaProfessores(ana), QStringLiteral("professor")), QStringList{"ANA"});
    // With no linked teacher both lists are empty, in line with the plan list for the same user.
    const RestricaoProfessor semVinculo(QString(), 2026);
    QCOMPARE(coluna(ListaDisciplinas(semVinculo), QStringLiteral("disciplina")), QStringList{});
    QCOMPARE(coluna(ListaProfessores(semVinculo), QStringLiteral("professor")), QStringList{});
}

// PorPartes adds a condition only for what is filled in, while TodasAsCondicoes applies them all,
// even those left empty. The ids are expected in the order of the theme names.
void TesteDadosPlanos::listaTemas_data()
{
    QTest::addColumn<FormaTemas>("forma");
    QTest::addColumn<QVariant>("serie");
    QTest::addColumn<QVariant>("disciplina");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("ids");
    const auto P = FormaTemas::PorPartes, T = FormaTemas::TodasAsCondicoes;
    // Theme 7 also belongs to this series and subject, but its name is null, so it is left out;
    // MATÉRIA (2) then comes before VIDA (5).
    QTest::newRow("da série e do componente, por nome") << P << QVariant("001") << QVariant("000010") << QString() << "2,5";
    QTest::newRow("sem série nem componente: todos os que têm nome") << P << QVariant() << QVariant() << QString()
                                                                      << "9,2,4,5";
    QTest::newRow("caixa limpa (0) não filtra") << P << QVariant(0) << QVariant("000010") << QString() << "2,4,5";
    QTest::newRow("texto em qualquer caixa e acento") << P << QVariant() << QVariant() << "evolução" << "5";
    // A leading blank drops the whole condition on the name, so theme 7, with its null name, now
    // appears, and first. With an empty text it does not.
    QTest::newRow("texto que começa com branco não filtra") << P << QVariant("001") << QVariant() << " zzz"
                                                             << "7,9,2,5";
    QTest::newRow("todas as condições") << T << QVariant("001") << QVariant("000010") << "MAT" << "2";
    // An empty series is compared like any other value here and matches no theme, whereas
    // PorPartes would have ignored it.
    QTest::newRow("todas as condições, caixa vazia: nenhum") << T << QVariant() << QVariant("000010") << QString() << "";
}

void TesteDadosPlanos::listaTemas()
{
    QFETCH(FormaTemas, forma);
    QFETCH(QVariant, serie);
    QFETCH(QVariant, disciplina);
    QFETCH(QString, texto);
    QFETCH(QString, ids);
    QCOMPARE(coluna(ListaTemas(forma, serie, disciplina, texto), QStringLiteral("id")).join(u','), ids);
}

// The subject's code leads to its area, and the competences are those of the area: 000010 has area
// 3, which tcompeteesp keeps as text in its disciplina column. Row 8, of area 4, must not come.
void TesteDadosPlanos::competencias()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into tcompeteesp (id, disciplina, competencia) values "
                                         "(12, '3', 'DOZE'), (3, '3', 'TRÊS'), (8, '4', 'OUTRA ÁREA'), (7, '3', 'SETE')")));
    QString erro;
    QStringList lidas;
    for (const Competencia &c : Competencias(m_banco->db(), QStringLiteral("000010"), &erro))
        lidas << QString::number(c.id) + u'=' + c.texto;
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
    // Ordered by id as a number: as text, 12 would come before 3. The rows were inserted in
    // neither order.
    QCOMPARE(lidas, (QStringList{"3=TRÊS", "7=SETE", "12=DOZE"}));
    // a subject without an area, and an unknown subject, give area 0: no competence of an area
    QVERIFY(Competencias(m_banco->db(), QStringLiteral("000020")).isEmpty());
    QVERIFY(Competencias(m_banco->db(), QStringLiteral("999999")).isEmpty());
    // The table goes back to empty, as it was when this test began.
    QVERIFY(m_banco->exec(QStringLiteral("delete from tcompeteesp")));
}

// A copy needs year, series, teacher, subject and theme to match all at once. When several plans
// do, the one with the lowest id supplies the text.
void TesteDadosPlanos::copiasDePlanos()
{
    const QSqlDatabase db = m_banco->db();
    // Filled by position: year, series, teacher, subject, theme. Teacher and subject are both text
    // codes, so swapping them would compile and just match nothing.
    ChavePlano k{2026, QStringLiteral("001"), QStringLiteral("000001"), QStringLiteral("000010"), 5};
    // two annual plans match: the first stored one
    QCOMPARE(ObjetoDoAnual(db, k), std::optional<QString>(QStringLiteral("OBJ 1")));
    // the skills of the chosen bimester, the first stored of that bimester
    QCOMPARE(HabilidadesDoBimestre(db, k, 1), std::optional<QString>(QStringLiteral("HAB B1")));
    // Plans 11 and 15 both match, and 11 wins.
    QCOMPARE(HabilidadesDoBimestre(db, k, 2), std::optional<QString>(QStringLiteral("HAB B2")));
    // No plan is nullopt, which a caller can tell from a plan whose text is empty.
    QCOMPARE(HabilidadesDoBimestre(db, k, 3), std::nullopt);
    // nothing matches: another theme, another year, a missing theme
    for (const QVariant &tema : {QVariant(2), nulo}) {
        // A copy, so that k keeps theme 5 for the check on the year that follows the loop.
        ChavePlano outro = k;
        outro.tema = tema;
        QCOMPARE(HabilidadesDoBimestre(db, outro, 1), std::nullopt);
    }
    k.ano = 2024;
    QCOMPARE(ObjetoDoAnual(db, k), std::nullopt);
}

// Starts from a complete set of values and spoils one field per row, expecting the message of that
// field.
void TesteDadosPlanos::exigidos_data()
{
    QTest::addColumn<TipoPlano>("tipo");
    QTest::addColumn<QVariantMap>("valores");
    QTest::addColumn<QString>("mensagem");
    const QVariantMap completo{{"serie", "001"}, {"disciplina", "000010"}, {"professor", "000001"}, {"ano", 2026}};
    QTest::newRow("completo") << TipoPlano::Anual << completo << QString();
    // Returns the complete set with one field replaced, by an invalid value unless another is
    // given, so it also serves for blanks and for zero.
    auto sem = [&](const char *campo, const QVariant &v = QVariant()) {
        QVariantMap m = completo;
        m[QLatin1String(campo)] = v;
        return m;
    };
    QTest::newRow("sem turma") << TipoPlano::Anual << sem("serie") << "O Campo TURMA Precisa ser Preenchido";
    // Blanks alone count as not filled in.
    QTest::newRow("turma em branco") << TipoPlano::Bimestral << sem("serie", "  ") << "O Campo TURMA Precisa ser Preenchido";
    QTest::newRow("sem componente") << TipoPlano::Anual << sem("disciplina")
                                    << "O Campo COMPONENTE CURRICULAR Precisa ser Preenchido";
    QTest::newRow("sem professor") << TipoPlano::Bimestral << sem("professor") << "O Campo PROFESSOR Precisa ser Preenchido";
    QTest::newRow("ano 0") << TipoPlano::Anual << sem("ano", 0) << "O Campo ANO Precisa ser Preenchido";
    QVariantMap nada;
    // With everything empty only one message comes, that of the first field in the order of the
    // required list.
    QTest::newRow("nada: o primeiro da janela") << TipoPlano::Anual << nada << "O Campo TURMA Precisa ser Preenchido";
    QVariantMap aula = completo;
    // A lesson plan does not require the year. Without it the next row can only complain of the
    // initial date, and the last one passes.
    aula.remove(QStringLiteral("ano"));
    QTest::newRow("aula sem data inicial") << TipoPlano::Aula << aula
                                           << "O Campo PERÍODO (data inicial) Precisa ser Preenchido";
    aula[QStringLiteral("datade")] = QDate(2026, 3, 2);
    QTest::newRow("aula com data inicial") << TipoPlano::Aula << aula << QString();
}

// faltando asks for each field through the lambda. QVariantMap::value gives an invalid variant for
// an absent key, so a field that was removed reads as empty.
void TesteDadosPlanos::exigidos()
{
    QFETCH(TipoPlano, tipo);
    QFETCH(QVariantMap, valores);
    QFETCH(QString, mensagem);
    const auto falta =
        RegrasPlanos::faltando(RegrasPlanos::exigidos(tipo), [&](const QString &c) { return valores.value(c); });
    // No field lacking is compared as an empty message, the value the complete rows carry.
    QCOMPARE(falta ? falta->mensagem : QString(), mensagem);
}

// guardado has three states: no value for a plan not stored yet, an empty text for a stored plan
// without a teacher, and a code for a plan that has one. An empty recusa means the operation is
// allowed.
void TesteDadosPlanos::dono_data()
{
    using RegrasPlanos::Operacao;
    QTest::addColumn<Operacao>("op");
    QTest::addColumn<QString>("tipoUsuario");
    QTest::addColumn<QString>("vinculado");
    QTest::addColumn<std::optional<QString>>("guardado");
    QTest::addColumn<QString>("novo");
    QTest::addColumn<QString>("recusa");
    const QString outro = QStringLiteral("Este plano é de outro professor e não pode ser alterado.");
    const QString outroExc = QStringLiteral("Este plano é de outro professor e não pode ser excluído.");
    const QString soSeus = QStringLiteral("Um professor só grava os seus próprios planos: escolha o seu nome em Professor.");
    const QString semVinculo = QStringLiteral("Este usuário não tem professor vinculado: não pode gravar nem excluir planos.");
    const std::optional<QString> novo;
    const auto G = Operacao::Gravar, E = Operacao::Excluir;
    // For a user who is not a teacher neither the stored owner nor the new one matters.
    QTest::newRow("coordenação grava o de qualquer um") << G << "D" << "" << std::optional<QString>("000002") << "000003" << "";
    QTest::newRow("administrador exclui o de qualquer um") << E << "A" << "" << std::optional<QString>("000002") << "" << "";
    QTest::newRow("professor cria o seu") << G << "P" << "000001" << novo << "000001" << "";
    QTest::newRow("professor cria o de outro") << G << "P" << "000001" << novo << "000002" << soSeus;
    QTest::newRow("professor altera o seu") << G << "P" << "000001" << std::optional<QString>("000001") << "000001" << "";
    // The stored owner passes, and it is the new one that is refused, so the message speaks of
    // choosing one's own name.
    QTest::newRow("professor passa o seu a outro") << G << "P" << "000001" << std::optional<QString>("000001") << "000002"
                                                   << soSeus;
    // The stored owner is judged before the new one; otherwise a teacher could take over a
    // colleague's plan by putting their own name in it.
    QTest::newRow("professor altera o de outro, pondo-se nele")
        << G << "P" << "000001" << std::optional<QString>("000002") << "000001" << outro;
    // An empty stored teacher is not a new plan: it belongs to nobody, so no teacher user may
    // change it.
    QTest::newRow("professor altera um sem professor") << G << "P" << "000001" << std::optional<QString>("") << "000001"
                                                       << outro;
    QTest::newRow("professor exclui o seu") << E << "P" << "000001" << std::optional<QString>("000001") << "000001" << "";
    QTest::newRow("professor exclui o de outro") << E << "P" << "000001" << std::optional<QString>("000002") << "000002"
                                                 << outroExc;
    // The link must be checked first: the linked code and the new one are both empty here, so a
    // mere comparison of the two would let the save through.
    QTest::newRow("professor sem vínculo") << G << "P" << "" << novo << "" << semVinculo;
}

void TesteDadosPlanos::dono()
{
    QFETCH(RegrasPlanos::Operacao, op);
    QFETCH(QString, tipoUsuario);
    QFETCH(QString, vinculado);
    QFETCH(std::optional<QString>, guardado);
    QFETCH(QString, novo);
    QFETCH(QString, recusa);
    // The rule receives only whether the user is a teacher, so "A" and "D" are the same to it.
    QCOMPARE(RegrasPlanos::recusaDoDono(op, tipoUsuario == QLatin1String("P"), vinculado, guardado, novo), recusa);
}

// The result tells whether the lookup worked, and the teacher comes in p. An id that is not stored
// is a lookup that worked with no teacher found.
void TesteDadosPlanos::professorGuardado()
{
    std::optional<QString> p;
    QVERIFY(ProfessorGuardado(m_banco->db(), TipoPlano::Bimestral, 13, p));
    QCOMPARE(p, std::optional<QString>(QStringLiteral("000002")));
    QVERIFY(ProfessorGuardado(m_banco->db(), TipoPlano::Anual, 999, p));
    // p still held "000002" from the first call, so this also proves that the function clears it.
    QCOMPARE(p, std::nullopt);
}

// No window is created, so a QCoreApplication is enough. The moc file is included below because
// the class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TesteDadosPlanos)
#include "tst_dadosplanos.moc"
