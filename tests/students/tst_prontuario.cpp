// The student file: one student at a time by code, with that student's incidents and interviews
// only, for a teacher as for the office.
#include "../core/ApoioCadastro.h"
#include "Prontuario.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

// Opens the student file as the office and as a teacher, and steps from the first student to the
// second and back. The two students have different incidents and interviews, so rows left over
// from one or mixed in from the other would show. The expected values are the same for both user
// types.
class TesteProntuario : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    void init() {}
    void cleanup() { f.encerra(); }

    void alunoComSeusRegistros_data();
    void alunoComSeusRegistros();

private:
    BaseCadastro f;
};

void TesteProntuario::alunoComSeusRegistros_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("secretaria") << QStringLiteral("A");
    QTest::newRow("professor") << QStringLiteral("P");
}

void TesteProntuario::alunoComSeusRegistros()
{
    QFETCH(QString, tipo);
    // The database is made here and not in init() because the user type comes from the data row.
    f.prepara(tipo);
    // The teacher is linked to 000008, yet must also see the incident of BETO that belongs to
    // 000007.
    Contexto().ProfessorVinculado = QStringLiteral("000008");
    QVERIFY(f.banco->exec(QStringLiteral("insert into taluno (Codigo, Aluno, Pai, Mae, Endereco, Bairro, Telefone) values "
                                         "('000010', 'BETO', 'JOÃO', 'MARIA', 'Rua A, 1', 'Centro', '3333-1111'), "
                                         "('000011', 'ANA', null, 'RITA', null, null, null)")));
    QVERIFY(f.banco->exec(QStringLiteral(
        "insert into tocorrencia (Codigo, Aluno, Data, Horario, Aula, Professor, Ocorrencia) values "
        "('000001', '000010', '2026-03-02', '08:00', '1', '000007', 'CONVERSA'), "
        "('000002', '000011', '2026-03-05', '09:00', '2', '000008', 'ATRASO'), "
        "('000003', '000010', '2026-04-10', '10:00', '3', '000008', 'BRIGA')")));
    QVERIFY(f.banco->exec(QStringLiteral("insert into tentrevista (Codigo, Aluno, Data, EntrevistadoNome) values "
                                         "('000001', '000011', '2026-03-03', 'RITA')")));
    TF_Prontuario w;
    QVERIFY(mostra(w));
    QCOMPARE(w.windowTitle(), QStringLiteral("Prontuario do Aluno"));
    // Reads a grid through its model, giving one text per row with the columns joined by bars.
    auto linhas = [](QTableView *g) {
        QStringList r;
        for (int i = 0; i < g->model()->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < g->model()->columnCount(); ++j)
                c << g->model()->index(i, j).data().toString();
            r << c.join(u'|');
        }
        return r;
    };
    // The file opens on the lowest code, 000010, and not on the first name, which would be ANA.
    QCOMPARE(w.EditMatricula->text(), QStringLiteral("000010"));
    QCOMPARE(w.EditNome->text(), QStringLiteral("BETO"));
    QCOMPARE(w.EditPai->text() + u'|' + w.EditMae->text() + u'|' + w.EditEndereco->text() + u'|' + w.EditBairro->text()
                 + u'|' + w.EditFone->text(),
             QStringLiteral("JOÃO|MARIA|Rua A, 1|Centro|3333-1111"));
    QCOMPARE(linhas(w.GradeOcorrencias).size(), 2);
    QVERIFY(linhas(w.GradeOcorrencias).join(u'/').contains(QStringLiteral("CONVERSA")));
    QVERIFY(linhas(w.GradeOcorrencias).join(u'/').contains(QStringLiteral("BRIGA")));
    // The only interview is ANA's, so it must not appear here.
    QCOMPARE(linhas(w.GradeEntrevistas), QStringList());
    QTest::mouseClick(w.BtProximo, Qt::LeftButton);
    QCOMPARE(w.EditMatricula->text(), QStringLiteral("000011"));
    // ANA has no father on record: the field must be emptied and not keep JOÃO from the student
    // before.
    QCOMPARE(w.EditPai->text(), QString());
    QCOMPARE(linhas(w.GradeOcorrencias).size(), 1);
    // Only the last columns are compared, so the form of the date before them is left open.
    QVERIFY(linhas(w.GradeOcorrencias).first().endsWith(QStringLiteral("09:00|2|ATRASO")));
    QCOMPARE(linhas(w.GradeEntrevistas).size(), 1);
    QVERIFY(linhas(w.GradeEntrevistas).first().endsWith(QStringLiteral("|RITA")));
    // Going back must load the first student again.
    QTest::mouseClick(w.BtPrimeiro, Qt::LeftButton);
    QCOMPARE(w.EditNome->text(), QStringLiteral("BETO"));
}

QTEST_MAIN(TesteProntuario)
#include "tst_prontuario.moc"
