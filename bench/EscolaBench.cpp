/*
 * Prepares what the benchmarks run against: a MariaDB server shared by the programs that use the
 * same folder, and on it school databases filled to a requested number of students. ServidorBench
 * starts or joins the server and leaves its folder and port in the environment for BancoTeste, so
 * it is made before a school is opened and kept while the school is in use. EscolaBench::abre()
 * gives BancoTeste a name, a version and povoa() as the filler, and extra() adds further rows to
 * an open school. The helpers for classes and codes repeat in C++ the formulas the SQL uses, and
 * both sides have to agree.
 */
#include "EscolaBench.h"

#include "ApoioBench.h"
#include "ApoioImpressao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#ifndef BENCH_PORTA
#define BENCH_PORTA 33356
#endif

// ---- the server ----

namespace {

// SORVANTECA_FONTES is joined to the path by the compiler, so the build has to define it as a
// quoted string.
QString scriptServidor() { return QStringLiteral(SORVANTECA_FONTES "/tests/support/servidor-teste.sh"); }

// A lock file of the bench folder, opened for flock.
int abreTrava(const QString &caminho)
{
    // O_CREAT makes the file at first use and leaves an existing one as it is. O_CLOEXEC keeps the
    // descriptor out of the programs started later: a server that inherited it could keep the lock
    // alive after this process has gone.
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        qFatal("não foi possível abrir %s", qPrintable(caminho));
    return fd;
}

// Asks through the socket inside the server's own folder, so a server running from another folder
// does not count. When the tool cannot be started, execute() gives a negative value, which also
// reads as not responding.
bool respondendo(const QString &pastaServidor)
{
    return QProcess::execute(QStringLiteral("mariadb-admin"),
                             {QStringLiteral("--no-defaults"), QStringLiteral("-S"), pastaServidor + QStringLiteral("/mysql.sock"),
                              QStringLiteral("-uroot"), QStringLiteral("--silent"), QStringLiteral("ping")})
        == 0;
}

// Runs the server script and returns its exit code, or -1 when it does not start, crashes or takes
// longer than ten minutes. SERVIDOR_OPCOES is set on every call, empty by default, so the script
// does not see a value this program inherited.
int roda(const QStringList &argumentos, const QString &opcoes = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SERVIDOR_OPCOES"), opcoes);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), QStringList{scriptServidor()} + argumentos);
    if (!p.waitForFinished(600000))
        return -1;
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

// Makes sure a server is running and marks this process as one of its users. Two file locks order
// the programs: partida.trava is held alone while a server is looked for, started or stopped, and
// uso.trava is held shared for as long as this object lives.
ServidorBench::ServidorBench()
{
    // A port already in the environment names the server to use. m_pasta then stays empty, which
    // tells the destructor that there is nothing to unlock or stop. A second object in the same
    // process ends here too, since the first one sets the variable below.
    if (!qEnvironmentVariableIsEmpty("TESTE_MYSQL_PORTA"))
        return;
    m_pasta = qEnvironmentVariable("SORVANTECA_BENCH_DIR");
    if (m_pasta.isEmpty())
        m_pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/servidor");
    if (!QDir().mkpath(m_pasta))
        qFatal("não foi possível criar a pasta %s", qPrintable(m_pasta));
    // the script empties the server's own folder when it makes a new server: the locks stay beside it
    const QString servidor = m_pasta + QStringLiteral("/mariadb");
    // Programs started together wait here in turn: the first one starts the server, and the next
    // finds it responding.
    const int partida = abreTrava(m_pasta + QStringLiteral("/partida.trava"));
    ::flock(partida, LOCK_EX);
    if (!respondendo(servidor)) {
        bool ok = false;
        int porta = qEnvironmentVariableIntValue("SORVANTECA_BENCH_PORTA", &ok);
        // A port that is missing, not a number or not positive gives way to BENCH_PORTA. The
        // choice counts only for a server started here; one already running keeps the port in its
        // file.
        if (!ok || porta <= 0)
            porta = BENCH_PORTA;
        // room for a large school's pages
        const QString opcoes = qEnvironmentVariableIsSet("SORVANTECA_BENCH_OPCOES")
                                   ? qEnvironmentVariable("SORVANTECA_BENCH_OPCOES")
                                   : QStringLiteral("--innodb-buffer-pool-size=1G");
        std::fprintf(stderr, "iniciando o servidor dos testes de desempenho em %s...\n", qPrintable(servidor));
        if (roda({QStringLiteral("keep"), servidor, QString::number(porta)}, opcoes) != 0)
            qFatal("o servidor dos testes de desempenho não iniciou");
    }
    // The shared lock has to be taken before the start lock is let go. Between the two, a program
    // that is ending could find no user and stop the server just joined.
    m_uso = abreTrava(m_pasta + QStringLiteral("/uso.trava"));
    ::flock(m_uso, LOCK_SH);
    ::flock(partida, LOCK_UN);
    ::close(partida);
    // BancoTeste reads the port the script wrote
    qputenv("TESTE_MYSQL_DIR", QFile::encodeName(servidor));
    QFile f(servidor + QStringLiteral("/porta"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("o servidor dos testes de desempenho não disse sua porta");
    // trimmed() drops a line end after the number, which would otherwise become part of the
    // variable.
    qputenv("TESTE_MYSQL_PORTA", f.readAll().trimmed());
}

// Gives up this process's use of the server and then looks for other users, all under the start
// lock, so no program can join between the look and the stop.
ServidorBench::~ServidorBench()
{
    if (m_pasta.isEmpty())
        return;
    ::flock(m_uso, LOCK_UN);
    ::close(m_uso);
    // the last benchmark using the server stops it
    const int partida = abreTrava(m_pasta + QStringLiteral("/partida.trava"));
    ::flock(partida, LOCK_EX);
    const int uso = abreTrava(m_pasta + QStringLiteral("/uso.trava"));
    // The own shared lock is already released, so the exclusive one is granted only when no other
    // program holds its share. LOCK_NB makes the call fail at once instead of waiting for the
    // other benchmarks to end, and the server then keeps running for them.
    if (::flock(uso, LOCK_EX | LOCK_NB) == 0)
        roda({QStringLiteral("stop"), m_pasta + QStringLiteral("/mariadb")});
    ::close(uso);
    ::flock(partida, LOCK_UN);
    ::close(partida);
}

// ---- the school ----

namespace EscolaBench {

namespace {

// The version of the school's shape: a change of what povoa() makes changes it, and every
// kept school is built again.
const char *const VersaoForma = "escola-5";

QString n(qint64 v) { return QString::number(v); }

// The class of student 's' in the year 'k' years before the working one, an SQL expression.
QString turmaSql(const QString &s, int k, int t)
{
    // Students fill the classes in blocks by number, and each year back moves a block on by 7
    // classes, wrapping round at t. If AlunosPorTurma were 30, with 10 classes, student 65 would
    // be in block 2: class 3 in the working year and (2 + 7) % 10 + 1 = 10 the year before.
    // turmaDoAluno() holds the same formula and has to change with this one.
    return QStringLiteral("((%1 - 1) div %2 + %3) % %4 + 1").arg(s).arg(AlunosPorTurma).arg(7 * k).arg(t);
}

// Must give the same text as codigo(), 42 becoming 000042. SQL's lpad cuts a longer value to six
// characters, so student numbers have to stay within six digits.
QString lpad(const QString &v) { return QStringLiteral("lpad(%1, 6, '0')").arg(v); }

// The secondary keys of the large tables, dropped while the rows go in and made again at the
// end: a key built from sorted rows at once costs a fraction of one kept up row by row.
const QStringList TabelasGrandes = {QStringLiteral("tnota"), QStringLiteral("tmatricula1"), QStringLiteral("tsituacao"),
                                    QStringLiteral("chamada"), QStringLiteral("tocorrencia")};

// Returns each secondary key as a definition that ALTER TABLE can add again, such as UNIQUE KEY
// `k` (`a`,`b`(10)). SEQ_IN_INDEX keeps the columns in their order, which decides what the key can
// be used for, and SUB_PART restores the length where only the start of a column is indexed.
QStringList chavesSecundarias(const BancoTeste &b, const QString &tabela)
{
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("select INDEX_NAME, NON_UNIQUE, group_concat(concat('`', COLUMN_NAME, '`', "
                             "coalesce(concat('(', SUB_PART, ')'), '')) order by SEQ_IN_INDEX) from information_schema.STATISTICS "
                             "where TABLE_SCHEMA = database() and TABLE_NAME = ? and INDEX_NAME <> 'PRIMARY' group by "
                             "INDEX_NAME, NON_UNIQUE"));
    q.addBindValue(tabela);
    if (!q.exec())
        qFatal("chaves de %s", qPrintable(tabela));
    QStringList r;
    while (q.next())
        r << (q.value(1).toInt() ? QStringLiteral("KEY `") : QStringLiteral("UNIQUE KEY `")) + q.value(0).toString()
                 + QStringLiteral("` (") + q.value(2).toString() + u')';
    return r;
}

// Fills a new school: secondary keys off, the registers, a round of inserts for each year, the
// rows that do not repeat by year, keys on again, statistics and pictures. The server makes the
// rows itself from its seq_ tables, and the values come from arithmetic on the sequence numbers
// instead of random ones, so schools of the same size and year are comparable between runs.
void povoa(const BancoTeste &b, int alunos)
{
    QElapsedTimer relogio;
    relogio.start();
    const int a = ano(), t = turmas(alunos), primeiro = a - AnosAnteriores;
    // At least one teacher, because the number is also the divisor that spreads the classes over
    // the teachers.
    const int professores = qMax(1, alunos / 10);
    const QString anosSeq = QStringLiteral("seq_%1_to_%2").arg(primeiro).arg(a);
    const QString seqAlunos = QStringLiteral("seq_1_to_") + n(alunos);
    const QString seqTurmas = QStringLiteral("seq_1_to_") + n(t);
    const QString ini = QStringLiteral("'%1-02-01'").arg(a);
    QHash<QString, QStringList> chaves;
    for (const QString &tabela : TabelasGrandes) {
        chaves.insert(tabela, chavesSecundarias(b, tabela));
        QStringList apaga;
        // Each definition has its name between the first two backquotes, and section 1 is the text
        // between them.
        for (const QString &c : chaves.value(tabela))
            apaga << QStringLiteral("DROP KEY ") + c.section(u'`', 1, 1);
        if (!apaga.isEmpty())
            executa(b, {QStringLiteral("ALTER TABLE ") + tabela + u' ' + apaga.join(QStringLiteral(", "))});
    }
    // The order matters: titemturma reads tdisciplina, and taluno takes its class from tturma.
    // Class 11 becomes "2º ANO - TURMA 002", as 1 + 10 % 9 = 2 and 1 + 10 div 9 = 2. Student 120
    // gets 000007 in Dispensa01 (120 % 40 = 0), S in alespecial (120 % 60 = 0) and U in
    // Localizacao (120 % 7 = 1). In these texts the SQL remainder sign needs a blank before its
    // number, or arg() would take the two for a place marker.
    executa(b, {
        QStringLiteral("set session unique_checks = 0"),
        QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL PROFESSORA MARIA JOSÉ', Cabecalho1 = "
                       "'PREFEITURA MUNICIPAL', Cabecalho2 = 'SECRETARIA MUNICIPAL DE EDUCAÇÃO', Cidade = 'SÃO JOSÉ', "
                       "Estado = 'SC', Ano = %1, DiasLetivos = 200, Media = 5, NotaProvaFinal = 5, MediaFreq = 75, "
                       "Un1DE = '%1-02-01', Un1AT = '%1-04-30', Un2DE = '%1-05-01', Un2AT = '%1-07-15', "
                       "Un3DE = '%1-08-01', Un3AT = '%1-09-30', Un4DE = '%1-10-01', Un4AT = '%1-12-15'")
            .arg(a),
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE, Un1AT, Un2DE, "
                       "Un2AT, Un3DE, Un3AT, Un4DE, Un4AT, tipounidade, remoto) select seq, 5, 5, 75, 200, "
                       "concat(seq, '-02-01'), concat(seq, '-04-30'), concat(seq, '-05-01'), concat(seq, '-07-15'), "
                       "concat(seq, '-08-01'), concat(seq, '-09-30'), concat(seq, '-10-01'), concat(seq, '-12-15'), '4', 'N' "
                       "from ")
            + anosSeq,
        QStringLiteral("insert into tserie (Codigo, Serie) select lpad(seq, 3, '0'), concat(seq, 'º ANO') from seq_1_to_9"),
        QStringLiteral("insert into tgrau (Codigo, Grau) values ('01', 'ENSINO FUNDAMENTAL')"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                       "('000001', 'LÍNGUA PORTUGUESA', 'LP', 'S', 'A'), ('000002', 'MATEMÁTICA', 'MAT', 'S', 'B'), "
                       "('000003', 'CIÊNCIAS', 'CIE', 'S', 'C'), ('000004', 'HISTÓRIA', 'HIS', 'S', 'D'), "
                       "('000005', 'GEOGRAFIA', 'GEO', 'S', 'E'), ('000006', 'LÍNGUA INGLESA', 'ING', 'S', 'F'), "
                       "('000007', 'ARTES', 'ART', 'N', 'G'), ('000008', 'EDUCAÇÃO FÍSICA', 'EDF', 'N', 'H'), "
                       "('000009', 'ENSINO RELIGIOSO', 'ER', 'S', 'I'), ('000010', 'FILOSOFIA', 'FIL', 'S', 'J'), "
                       "('000011', 'PRODUÇÃO DE TEXTO', 'PT', 'S', 'K'), ('000012', 'INFORMÁTICA', 'INF', 'S', 'L')"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Grau1, Turma, Turno, Serie, Serie1) "
                       "select lpad(seq, 6, '0'), concat(1 + (seq - 1) % 9, 'º ANO - TURMA ', lpad(1 + (seq - 1) div 9, 3, '0')), "
                       "'01', 'ENSINO FUNDAMENTAL', concat('T', seq), if(seq % 2, 'Manhã', 'Tarde'), "
                       "lpad(1 + (seq - 1) % 9, 3, '0'), concat(1 + (seq - 1) % 9, 'º ANO') from ")
            + seqTurmas,
        QStringLiteral("insert into tturmaano (ano, turma, turno) select y.seq, lpad(t.seq, 6, '0'), "
                       "if(t.seq % 2, 'Manhã', 'Tarde') from %1 y, %2 t")
            .arg(anosSeq, seqTurmas),
        QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1, Abreviatura) select lpad(t.seq, 6, '0'), "
                       "d.Codigo, d.Disciplina, d.Abreviatura from %1 t, tdisciplina d order by t.seq, d.Codigo")
            .arg(seqTurmas),
        QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Sexo, Mae, Telefone, Turma, Turma1, Dispensa01, "
                       "alespecial, Localizacao) select lpad(s.seq, 6, '0'), %1, date_add('%2-01-01', interval s.seq % 3000 day), "
                       "if(s.seq % 2, 'M', 'F'), %3, concat('(48) 9', lpad(s.seq, 8, '0')), t.Codigo, t.Descricao, "
                       "if(s.seq % 40 = 0, '000007', null), if(s.seq % 60 = 0, 'S', 'N'), if(s.seq % 7 = 0, 'R', 'U') "
                       "from %4 s join tturma t on t.Codigo = %5")
            .arg(nomeSql(QStringLiteral("s.seq")))
            .arg(a - 14)
            .arg(nomeSql(QStringLiteral("(s.seq + 7)")), seqAlunos, lpad(turmaSql(QStringLiteral("s.seq"), 0, t))),
    });
    for (int y = primeiro; y <= a; ++y) {
        // The years back from the working one: 0 in the last round, where the third and fourth
        // periods of tnota stay null. The earlier years have marks, absences and hours in all
        // four.
        const int k = a - y;
        // The enrolments go in first, since tsituacao and tnota are selected from them. A mark is
        // a remainder of 101 divided by 10, so it lies between 0.0 and 10.0: enrolment 5 in
        // subject 000002 has Nota1 = (5 * 7 + 2 * 13) % 101 / 10 = 6.1. ChamadaN counts from 1 to
        // AlunosPorTurma and starts again with each class.
        executa(b, {
            QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Serie, Grau, DataMatricula, Ano, Ativo, "
                           "ChamadaN) select lpad(s.seq, 6, '0'), %1, t.Codigo, t.Descricao, t.Serie, t.Grau, '%2-02-01', "
                           "%2, 'A', 1 + (s.seq - 1) % %3 from %4 s join tturma t on t.Codigo = %5 order by s.seq")
                .arg(nomeSql(QStringLiteral("s.seq")))
                .arg(y)
                .arg(AlunosPorTurma)
                .arg(seqAlunos, lpad(turmaSql(QStringLiteral("s.seq"), k, t))),
            QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) select Aluno, Ano, DataMatricula, 'A', "
                           "Turma from tmatricula1 where Ano = %1")
                .arg(y),
            // the grade book as processing leaves it, marks of every period of the earlier years
            QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Serie, Grau, Diciplina, Diciplina1, "
                           "Sequencia, Nota1, Nota2, Nota3, Nota4, F1, F2, F3, F4, CH1, CH2, CH3, CH4) "
                           "select m.Ano, m.Aluno, m.Aluno1, m.Turma, t.Turma, t.Serie, t.Grau, d.Codigo, d.Disciplina, "
                           "d.Sequencia, (m.Codigo * 7 + d.Codigo * 13) % 101 / 10, (m.Codigo * 11 + d.Codigo * 3) % 101 / 10, "
                           "%2, %3, (m.Codigo + d.Codigo) % 4, (m.Codigo * d.Codigo) % 3, %4, %5, 40, 40, %6, %7 "
                           "from tmatricula1 m join tturma t on t.Codigo = m.Turma join tdisciplina d "
                           "where m.Ano = %1 order by m.Codigo, d.Codigo")
                .arg(y)
                .arg(k ? QStringLiteral("(m.Codigo * 5 + d.Codigo * 17) % 101 / 10") : QStringLiteral("null"))
                .arg(k ? QStringLiteral("(m.Codigo * 3 + d.Codigo * 19) % 101 / 10") : QStringLiteral("null"))
                .arg(k ? QStringLiteral("(m.Codigo + d.Codigo * 2) % 3") : QStringLiteral("null"))
                .arg(k ? QStringLiteral("(m.Codigo * 2 + d.Codigo) % 5") : QStringLiteral("null"))
                .arg(k ? QStringLiteral("40") : QStringLiteral("null"))
                .arg(k ? QStringLiteral("40") : QStringLiteral("null")),
            QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) select %1, lpad(seq, 6, '0'), "
                           "'000002', 'APR', 5 from %2 where seq % 50 = 0")
                .arg(y)
                .arg(seqAlunos),
            QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) "
                           "select lpad(1 + (t.seq * 12 + d.seq) % %1, 6, '0'), lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0'), 80, %2 "
                           "from %3 t, seq_1_to_12 d")
                .arg(professores)
                .arg(y)
                .arg(seqTurmas),
        });
        std::fprintf(stderr, "  ano %d: %.0f s\n", y, relogio.elapsed() / 1000.0);
    }
    // Each student has four roll-call rows, as seq runs from 0 to 4 * alunos - 1 and the student
    // is 1 + seq div 4. Row 9 belongs to student 3, on 10 February, in subject 000010, marked F
    // because 9 % 9 = 0. Every 25th student gets a second tsituacao row, T on 1 June, after the A
    // of the enrolment. The qMax(1, ...) calls keep a very small school from asking for a sequence
    // that ends at 0.
    executa(b, {
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) select lpad(seq, 6, '0'), %1, '%1-06-01', 'T', "
                       "%2 from %3 where seq % 25 = 0")
            .arg(a)
            .arg(lpad(turmaSql(QStringLiteral("seq"), 0, t)), seqAlunos),
        QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Ch1) select date_add(%1, interval seq % 200 day), "
                       "%2, lpad(1 + seq % 12, 6, '0'), lpad(1 + seq div 4, 6, '0'), if(seq % 9 = 0, 'F', '') "
                       "from seq_0_to_%3")
            .arg(ini, lpad(turmaSql(QStringLiteral("(1 + seq div 4)"), 0, t)))
            .arg(4 * alunos - 1),
        QStringLiteral("insert into tocorrencia (Codigo, Aluno, Aluno1, Data, Ocorrencia) select lpad(seq, 6, '0'), "
                       "lpad(seq, 6, '0'), %1, date_add(%2, interval seq % 200 day), 'Chegou atrasado' from %3")
            .arg(nomeSql(QStringLiteral("seq")), ini, seqAlunos),
        QStringLiteral("insert into tentrevista (Codigo, Aluno, Aluno1, Data, Observacao) select lpad(seq, 6, '0'), "
                       "lpad(1 + seq * 3 % %1, 6, '0'), 'ALUNO', date_add(%2, interval seq % 200 day), 'Conversa com a família' "
                       "from seq_1_to_%3")
            .arg(alunos)
            .arg(ini)
            .arg(qMax(1, alunos * 2 / 5)),
        QStringLiteral("insert into trecibo (Codigo, Nome, Valor, Operacao, Referente, Data) select lpad(seq, 6, '0'), %1, "
                       "10 + seq % 90, 'REC', 'Segunda via de documento', date_add(%2, interval seq % 300 day) from seq_1_to_%3")
            .arg(nomeSql(QStringLiteral("seq")), ini)
            .arg(qMax(1, alunos * 3 / 5)),
        QStringLiteral("insert into tantigos_alunos (Codigo, Aluno, Turma, DataNasc) select lpad(seq, 6, '0'), %1, '9º ANO', "
                       "date_add('1990-01-01', interval seq % 6000 day) from seq_1_to_%2")
            .arg(nomeSql(QStringLiteral("(seq + 3)")))
            .arg(qMax(1, alunos * 2 / 5)),
        QStringLiteral("insert into tprofessor (Codigo, Professor, DataNasc, CPF, Email, Situacao, Tipo) "
                       "select lpad(seq, 6, '0'), %1, date_add('1960-01-01', interval seq % 12000 day), "
                       "concat(lpad(seq, 9, '0'), '-', lpad(seq % 97, 2, '0')), concat('professor', seq, '@escola.example'), "
                       "'A', 'E' from seq_1_to_%2")
            .arg(nomeSql(QStringLiteral("(seq * 7)")))
            .arg(professores),
        QStringLiteral("insert into tmensagens (Data, Hora, Assunto, Mensagem) select date_sub(curdate(), interval seq % 3000 day), "
                       "concat(lpad(seq % 24, 2, '0'), ':00'), concat('Aviso ', seq), 'Texto do aviso' from seq_1_to_20000"),
        QStringLiteral("create table if not exists bench_extras (nome varchar(60) primary key, versao varchar(60) not null)"),
    });
    // The definitions come from the map filled before the drop, as the server no longer lists
    // these keys. One ALTER TABLE adds all the keys of a table together.
    for (const QString &tabela : TabelasGrandes) {
        QStringList cria;
        for (const QString &c : chaves.value(tabela))
            cria << QStringLiteral("ADD ") + c;
        if (!cria.isEmpty())
            executa(b, {QStringLiteral("ALTER TABLE ") + tabela + u' ' + cria.join(QStringLiteral(", "))});
    }
    std::fprintf(stderr, "  chaves: %.0f s\n", relogio.elapsed() / 1000.0);
    // Renews the statistics after the bulk load, so that the optimizer plans the measured queries
    // with the new row counts.
    executa(b, {
        QStringLiteral("analyze table tnota, tmatricula1, taluno, tsituacao, chamada, titemturma, tturma, tturmaano"),
    });
    QSqlQuery q(b.db());
    // Without a where clause the pictures go to each row of tempresa; they are bound as values
    // because they are binary data.
    q.prepare(QStringLiteral("update tempresa set logo = ?, as_secretario = ?, as_diretor = ?"));
    q.addBindValue(ApoioImpressao::png(600, 300));
    q.addBindValue(ApoioImpressao::png(200, 60, Qt::blue));
    q.addBindValue(ApoioImpressao::png(200, 60, Qt::red));
    if (!q.exec())
        qFatal("logo e assinaturas da escola");
    std::fprintf(stderr, "escola de %d alunos povoada em %.0f s\n", alunos, relogio.elapsed() / 1000.0);
}

} // namespace

// Read from the clock at each call, so the working year moves on with the calendar. abre() puts it
// in the version, which tells a school kept from an earlier year from a current one.
int ano() { return QDate::currentDate().year(); }

QList<int> anos()
{
    QList<int> r;
    for (int y = ano() - AnosAnteriores; y <= ano(); ++y)
        r << y;
    return r;
}

// Rounds up, so the last class may be partly filled: at 30 to a class, 61 students would need 3
// classes.
int turmas(int alunos) { return (alunos + AlunosPorTurma - 1) / AlunosPorTurma; }

QString codigo(int numero) { return QString::number(numero).rightJustified(6, u'0'); }

// The C++ side of turmaSql(), with the years back worked out from ano_. A year after the working
// one would make the shift negative, and the result could fall below 1.
int turmaDoAluno(int aluno, int ano_, int alunos) { return ((aluno - 1) / AlunosPorTurma + 7 * (ano() - ano_)) % turmas(alunos) + 1; }

std::unique_ptr<BancoTeste> abre(int alunos)
{
    // Student codes have six digits, and a school without students would have no classes to divide
    // by in the class formula.
    if (alunos <= 0 || alunos > 999999)
        qFatal("tamanho de escola inválido: %d", alunos);
    const QString versao = QStringLiteral("%1-%2-%3").arg(QLatin1String(VersaoForma)).arg(ano()).arg(alunos);
    // The size is part of the database's name, so schools of different sizes stand side by side.
    // The filler holds its own copy of alunos.
    return std::make_unique<BancoTeste>(QStringLiteral("bench_escola_") + n(alunos), versao,
                                        [alunos](const BancoTeste &b) { povoa(b, alunos); });
}

// Runs the filler only when bench_extras does not hold this name with this version. The entry is
// written after the filler returns, so one that was cut short runs again next time; a filler
// therefore has to cope with rows left by a broken run or by an older version. Inside this
// function povoa is the parameter, not the function that fills a school.
void extra(const BancoTeste &escola, const QString &nome, const QString &versao,
           const std::function<void(const BancoTeste &)> &povoa)
{
    QSqlQuery q(escola.db());
    q.prepare(QStringLiteral("select versao from bench_extras where nome = ?"));
    q.addBindValue(nome);
    if (!q.exec())
        qFatal("bench_extras");
    if (q.next() && q.value(0).toString() == versao)
        return;
    std::fprintf(stderr, "acrescentando %s à escola %s...\n", qPrintable(nome), qPrintable(escola.nome()));
    povoa(escola);
    // nome is the primary key, so replace puts the new version in the place of the old one.
    q.prepare(QStringLiteral("replace into bench_extras (nome, versao) values (?, ?)"));
    q.addBindValue(nome);
    q.addBindValue(versao);
    if (!q.exec())
        qFatal("bench_extras");
}

// Gives an SQL expression that makes a name from a number, taking one part from each of three
// lists of 20, 25 and 10. The lists turn like the digits of a counter, so names repeat only after
// 20 * 25 * 10 = 5000 numbers. Number 521 takes the second entry of each: 521 mod 20 = 1, 26 mod
// 25 = 1 and 1 mod 10 = 1, each plus 1. A sum or product passed as seq needs its own brackets,
// because it is placed directly before mod and div.
QString nomeSql(const QString &seq)
{
    return QStringLiteral(
               "concat(elt(1 + %1 mod 20, 'ANA', 'BRUNO', 'CARLA', 'DANIEL', 'EDUARDA', 'FELIPE', 'GABRIELA', 'HEITOR', "
               "'ISABELA', 'JOÃO', 'LARISSA', 'MATEUS', 'NATÁLIA', 'OTÁVIO', 'PAULA', 'RAFAEL', 'SOFIA', 'TIAGO', "
               "'VITÓRIA', 'WILLIAN'), ' ', elt(1 + %1 div 20 mod 25, 'ALVES', 'BARBOSA', 'CARDOSO', 'DIAS', 'ESTEVES', "
               "'FERREIRA', 'GOMES', 'HOLANDA', 'IRINEU', 'JARDIM', 'LIMA', 'MARTINS', 'NUNES', 'OLIVEIRA', 'PEREIRA', "
               "'QUEIROZ', 'RIBEIRO', 'SANTOS', 'TAVARES', 'UCHOA', 'VIEIRA', 'XAVIER', 'ZANETTI', 'CONCEIÇÃO', 'SOUZA'), "
               "' ', elt(1 + %1 div 500 mod 10, 'DA SILVA', 'DE SOUZA', 'COSTA', 'ROCHA', 'MOREIRA', 'MENDES', 'FREITAS', "
               "'CASTRO', 'CAMPOS', 'PINTO'))")
        .arg(seq);
}

} // namespace EscolaBench
