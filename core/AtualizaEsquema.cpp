/*
 * Brings a MySQL database up to the newest table layout at program start, then repairs the yes/no
 * columns of the student table. Showing the window reads the date stored for this database, opens
 * a separate connection and starts a timer, whose single pass runs the work, closes the connection
 * and accepts the window. Statements are texts with a ten-character date in front, and those dated
 * after the stored date run in list order. The stored date only moves past days that no lock
 * interrupted, so list order and date format carry the whole progress record.
 */
#include "AtualizaEsquema.h"

#include "Banco.h"
#include "ColunasSimNao.h"
#include "IniFile.h"
#include "Mensagens.h"
#include "Pasta.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kSecao = QStringLiteral("Atualizado");
// Earlier than every date in atualizacoes(), so comparing against it lets the whole list through.
const QString kDataInicial = QStringLiteral("01/01/1900");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Gives an invalid date for anything but ten characters that form a real day: "5/4/2022" has eight
// and is refused before parsing, "31/02/2022" fails in fromString. Callers test isValid().
QDate leData(const QString &texto)
{
    if (texto.size() != 10)
        return {};
    return QDate::fromString(texto, kFormatoData);
}

QString arquivoPele() { return Pasta::noPrograma(QStringLiteral("Pele.ini")); }

// Statements whose date is written once for several statements of the same day.
void dia(QStringList &lista, const char *data, std::initializer_list<const char *> instrucoes)
{
    // The date is joined to the statement with nothing between them, since ExecutaAtualizacoes
    // takes the first 10 characters as the date and runs everything from position 10 on. A date of
    // another length would shift that cut.
    for (const char *i : instrucoes)
        lista << QString::fromLatin1(data) + QString::fromUtf8(i);
}

// A table made by the list: created plain, then given its key and its auto-increment.
void tabelaComId(QStringList &lista, const char *data, const char *tabela, const char *colunas)
{
    // The text in colunas follows the id column directly, so it has to begin with a comma, as the
    // area column of tareas does.
    const QString t = QString::fromLatin1(tabela);
    const QString d = QString::fromLatin1(data);
    lista << d + QStringLiteral("CREATE TABLE `") + t + QStringLiteral("` (\n  `id` int unsigned NOT NULL")
                 + QString::fromUtf8(colunas) + QStringLiteral("\n) DEFAULT CHARSET=utf8");
    lista << d + QStringLiteral("ALTER TABLE `") + t + QStringLiteral("` ADD PRIMARY KEY (`id`)");
    // Comes last because MySQL accepts AUTO_INCREMENT only on a column that is already a key. On a
    // repeated run the CREATE and the ADD PRIMARY KEY fail on what exists, and this statement sets
    // the same definition again.
    lista << d + QStringLiteral("ALTER TABLE `") + t + QStringLiteral("` MODIFY `id` int(11) unsigned NOT NULL AUTO_INCREMENT");
}

// Redefines each column as a date that may be NULL, so a missing date needs no placeholder value.
// CHANGE takes the old and the new name, which is why c appears twice; the name stays the same.
void dataNula(QStringList &lista, const char *data, const char *tabela, std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas)
        lista << QString::fromLatin1(data) + QStringLiteral("ALTER TABLE `") + QString::fromLatin1(tabela)
                     + QStringLiteral("` CHANGE `") + QString::fromLatin1(c) + QStringLiteral("` `")
                     + QString::fromLatin1(c) + QStringLiteral("` date NULL DEFAULT NULL");
}

} // namespace

// Dates must never go down and entries of one day must stand together, because ExecutaAtualizacoes
// takes a day as finished once an entry with another date follows. A new statement needs a date
// later than the last one here: a database that already stored 05/04/2022 skips everything dated
// up to that day.
QStringList TForm171::atualizacoes()
{
    QStringList l;
    dia(l, "08/10/2021", {"ALTER TABLE `tmatricula1` ADD `modalidade` varchar(1) NOT NULL DEFAULT 'P' AFTER `ChamadaAtivo`"});
    dia(l, "13/10/2021", {"ALTER TABLE `tempresa` ADD `as_dalvo` longblob NULL"});
    dia(l, "09/11/2021", {"ALTER TABLE `tdiagnostico` ADD `provao` float"});

    dia(l, "19/02/2022", {"ALTER TABLE `tdisciplina` ADD `componente` varchar(2)"});
    tabelaComId(l, "19/02/2022", "trecursos", ",\n  `recurso` varchar(50)");
    tabelaComId(l, "19/02/2022", "tmetodologia", ",\n  `metodologia` varchar(50)");
    dia(l, "19/02/2022",
        {"ALTER TABLE `tavaliacao` CHANGE `Codigo` `Codigo` int NOT NULL AUTO_INCREMENT",
         "ALTER TABLE `tavaliacao` CHANGE `Avaliacao` `Avaliacao` varchar(50) CHARACTER SET utf8 COLLATE utf8_general_ci NULL"});
    // Has to stand before the later entries that add columns to tplanoaula, such as datade,
    // competeesp and objeto; the CREATE text holds only the first set.
    tabelaComId(l, "19/02/2022", "tplanoaula",
                ",\n  `professor` varchar(6),\n  `estrutura` varchar(2),\n  `disciplina` varchar(6),"
                "\n  `serie` varchar(6),\n  `tema` int,\n  `duracao` int,\n  `aulas` mediumtext,"
                "\n  `recursos` mediumtext,\n  `metodologia` mediumtext,\n  `avaliacao` mediumtext,"
                "\n  `observacoes` mediumtext,\n  `habilidades` mediumtext");
    dia(l, "19/02/2022",
        {"ALTER TABLE `tplanoaula` ADD `datade` date", "ALTER TABLE `tplanoaula` ADD `dataate` date"});

    dia(l, "20/02/2022", {"ALTER TABLE `tplanoaula` ADD `competeesp` mediumtext"});
    tabelaComId(l, "20/02/2022", "tcompeteesp", ",\n  `disciplina` varchar(6),\n  `competencia` mediumtext");

    dia(l, "21/02/2022",
        {"ALTER TABLE `tplanoaula` ADD `c_conhecimento` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_pensamento` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_repertorio` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_comunicacao` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_cultura` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_projeto` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_argumentacao` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_autocuidado` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_empatia` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tplanoaula` ADD `c_cidadania` varchar(1) DEFAULT 'N'",
         "ALTER TABLE `tdisciplina` ADD `area` int"});
    tabelaComId(l, "21/02/2022", "tareas", ",\n  `area` varchar(40)");

    tabelaComId(l, "22/02/2022", "ttemas", ",\n  `disciplina` varchar(6),\n  `serie` varchar(6),\n  `tema` varchar(90)");
    tabelaComId(l, "22/02/2022", "tplanoanual",
                ",\n  `ano` int,\n  `serie` varchar(6),\n  `disciplina` varchar(6),\n  `professor` varchar(6),"
                "\n  `tema` int,\n  `objeto` mediumtext,\n  `competeesp` mediumtext");

    dia(l, "02/03/2022", {"ALTER TABLE `tplanoanual` ADD `habilidades` mediumtext"});
    tabelaComId(l, "02/03/2022", "tplanobimestre",
                ",\n  `bimestre` int,\n  `serie` varchar(6),\n  `disciplina` varchar(6),\n  `professor` varchar(6),"
                "\n  `tema` int");
    dia(l, "02/03/2022", {"ALTER TABLE `tplanobimestre` ADD `ano` integer"});

    dia(l, "04/03/2022", {"ALTER TABLE `tplanoaula` ADD `objeto` mediumtext"});
    dia(l, "16/03/2022",
        {"ALTER TABLE `tplanoaula` ADD `observacoo` mediumtext",
         "ALTER TABLE `tplanobimestre` ADD `observacoo` mediumtext",
         "ALTER TABLE `tplanoanual` ADD `observacoo` mediumtext"});
    dia(l, "21/03/2022", {"ALTER TABLE `tplanobimestre` ADD `habilidades` mediumtext"});

    tabelaComId(l, "24/03/2022", "tinventario",
                ",\n  `nome` varchar(80),\n  `quantidade` integer,\n  `patrimonio` varchar(30),"
                "\n  `observacoes` mediumtext");
    tabelaComId(l, "24/03/2022", "tatestados",
                ",\n  `codigo` varchar(6),\n  `tipo` varchar(1) DEFAULT 'F',\n  `dataapresenta` date,"
                "\n  `ciddoenca` varchar(50),\n  `periodolicenca` varchar(50),\n  `observacoes` mediumtext");
    // This table is keyed by its text code and has no numeric id, so it cannot go through
    // tabelaComId and brings its own CREATE and key.
    dia(l, "24/03/2022",
        {"CREATE TABLE `tfuncionarios` (\n  `codigo` varchar(6) NOT NULL,\n  `nome` varchar(50),"
         "\n  `datanasc` date,\n  `cpf` varchar(15),\n  `rg` varchar(25),\n  `expedidor` varchar(15),"
         "\n  `observacoes` mediumtext,\n  `endereco` varchar(50),\n  `bairro` varchar(30),"
         "\n  `cidade` varchar(20),\n  `estado` varchar(3),\n  `cep` varchar(10),\n  `telefone` varchar(20),"
         "\n  `sexo` varchar(1),\n  `nivgraduacao` varchar(20),\n  `dataadmissao` date,"
         "\n  `cargahoraria` integer,\n  `foto` longblob,\n  `email` varchar(160),\n  `funcao` varchar(30)"
         "\n) DEFAULT CHARSET=utf8",
         "ALTER TABLE `tfuncionarios` ADD PRIMARY KEY (`codigo`)"});

    dia(l, "28/03/2022",
        {"ALTER TABLE `tatestados` ADD `ano` int(11)",
         "ALTER TABLE `tatestados` DEFAULT CHARACTER SET utf8 COLLATE utf8_general_ci",
         "ALTER TABLE `tfuncionarios` DEFAULT CHARACTER SET utf8 COLLATE utf8_general_ci"});
    dia(l, "30/03/2022", {"ALTER TABLE `tanounidade` ADD `remoto` varchar(1) DEFAULT \"N\""});
    // A table has one primary key, so the old one is dropped before id takes its place;
    // RotaTransporte then gets an ordinary index. On a second run the DROP fails, because MySQL
    // does not leave an AUTO_INCREMENT column without a key.
    dia(l, "31/03/2022",
        {"ALTER TABLE `trotas` DROP PRIMARY KEY",
         "ALTER TABLE `trotas` ADD `id` int NOT NULL AUTO_INCREMENT FIRST, ADD PRIMARY KEY (`id`)",
         "ALTER TABLE `trotas` ADD INDEX `rotas` (`RotaTransporte`)"});

    dia(l, "05/04/2022",
        {"ALTER TABLE `taluno` ADD `tiposangue` varchar(2)", "ALTER TABLE `taluno` ADD `fatorrh` varchar(1)"});
    dataNula(l, "05/04/2022", "taluno", {"DataNasc", "TransferenciaData", "DataCadastro", "DataExpRG", "DataRegistro"});
    dataNula(l, "05/04/2022", "talunoantigo",
             {"TransferenciaData", "DataCadastro", "DataExpRG", "DataRegistro", "DataNasc"});
    // The Data column of these two tables stays mandatory, so it is not sent through dataNula.
    dia(l, "05/04/2022",
        {"ALTER TABLE `chamada` CHANGE `Data` `Data` date NOT NULL",
         "ALTER TABLE `tcontchamada` CHANGE `Data` `Data` date NOT NULL"});
    dataNula(l, "05/04/2022", "tatrasado", {"Data"});
    dataNula(l, "05/04/2022", "tentrevista", {"Data"});
    dataNula(l, "05/04/2022", "tocorrencia", {"Data"});
    dataNula(l, "05/04/2022", "trecibo", {"Data"});
    dataNula(l, "05/04/2022", "tmatricula", {"DataMatricula"});
    dataNula(l, "05/04/2022", "tmatricula1", {"DataMatricula", "TransfereciaData"});
    dataNula(l, "05/04/2022", "tprofessor", {"DataNasc", "DataAdmissao"});
    dataNula(l, "05/04/2022", "ttransferido", {"TransferenciaData"});

    l << QStringLiteral("*") << QStringLiteral("0");
    return l;
}

QStringList TForm171::colunasSimNao() { return ColunasSimNaoAluno(); }

QStringList TForm171::correcoes()
{
    // One statement for the table, touching only the rows that hold something other than
    // "S" or "N" in one of the columns: "s" is a yes written in lower case, anything else a no.
    QStringList atribuicoes, condicoes;
    for (const QString &c : colunasSimNao()) {
        // arg fills every %1 of the text. UPPER turns "s" into "S"; "x" and NULL end as 'N', since
        // IF takes a comparison with NULL as not true.
        atribuicoes << QStringLiteral("`%1` = IF(UPPER(`%1`) = 'S', 'S', 'N')").arg(c);
        // BINARY compares bytes, so a lower-case "s" counts as wrong even where the collation
        // ignores case. IS NULL needs its own test, because NULL NOT IN (...) yields NULL and the
        // row would be passed over.
        condicoes << QStringLiteral("`%1` IS NULL OR BINARY `%1` NOT IN ('S', 'N')").arg(c);
    }
    // OR selects a row as soon as one column is wrong. The SET then assigns all the listed
    // columns, and the correct ones receive the value they already had.
    return {QStringLiteral("UPDATE `taluno` SET ") + atribuicoes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
            + condicoes.join(QStringLiteral(" OR "))};
}

// A socket path replaces the server name and is used as it stands, while a server name is trimmed
// and lower-cased so that spelling does not start a second record. Server " Escola ", port 3306
// and database notas give Data_escola_3306_notas. With another format the dates already stored
// under these keys would no longer be found.
QString TForm171::chaveData(const ParametrosConexao &p)
{
    const QString servidor = p.socket.isEmpty() ? p.servidor.trimmed().toLower() : p.socket;
    return QStringLiteral("Data_") + servidor + u'_' + QString::number(p.porta) + u'_' + p.banco;
}

// Builds the window and both statement lists but opens no connection and reads no stored date;
// that waits for aoMostrar(). The address in the connection name differs between windows that
// exist at the same time, so they cannot close each other's connection.
TForm171::TForm171(QWidget *dono, const ParametrosConexao &conexao)
    // a connection of its own, named for the window
    : TJanela(dono, QStringLiteral("Form171_") + QString::number(reinterpret_cast<quintptr>(this), 16)),
      m_parametros(conexao)
{
    setObjectName(QStringLiteral("Form171"));
    setWindowTitle(QStringLiteral("Atualização de tabelas"));

    auto *layout = new QVBoxLayout(this);
    // The window keeps following the size its contents ask for, which matters because Label6 gets
    // its text only in aoMostrar().
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QFont negrito = font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 4);
    for (const QString &t : {QStringLiteral("Atualização"), QStringLiteral("Sorvanteca")}) {
        auto *titulo = new QLabel(t, this);
        titulo->setFont(negrito);
        titulo->setAlignment(Qt::AlignCenter);
        layout->addWidget(titulo);
    }
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);

    const QString email = leIni(Pasta::noPrograma(QStringLiteral("padroes.ini")), QStringLiteral("Instalacao"),
                                QStringLiteral("EmailSuporte"))
                              .trimmed();
    auto *nota = new QLabel(this);
    nota->setObjectName(QStringLiteral("Nota"));
    nota->setText(email.isEmpty()
                      ? QStringLiteral("Se o sistema apresentar algum problema após esta atualização, "
                                       "entre em contato com o suporte.")
                      : QStringLiteral("Se o sistema apresentar algum problema após esta atualização, "
                                       "escreva para ")
                            + email + u'.');
    nota->setWordWrap(true);
    nota->setAlignment(Qt::AlignCenter);
    nota->setEnabled(false);
    nota->setMinimumWidth(360);
    layout->addWidget(nota);

    sGauge1 = new QProgressBar(this);
    sGauge1->setObjectName(QStringLiteral("sGauge1"));
    sGauge1->setFormat(QStringLiteral("%p%"));
    layout->addWidget(sGauge1);

    sButton1 = new QPushButton(QStringLiteral("Atualiza"), this);
    sButton1->setObjectName(QStringLiteral("sButton1"));
    sButton1->setAutoDefault(false);
    sButton1->hide();
    connect(sButton1, &QPushButton::clicked, this, &TForm171::ExecutaAtualizacoes);
    layout->addWidget(sButton1);

    // The 200 ms let the event loop draw the window before the statements, which run on the same
    // thread, hold it up.
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TForm171::Timer1Timer);

    ListBox4 = atualizacoes();
    ListBox1 = correcoes();
}

// Covers a window destroyed without being closed first.
TForm171::~TForm171() { fechaConexao(); }


// Drops the connection before the base class handles the close. If the timer still fires
// afterwards, ExecutaAtualizacoes finds no connection and returns.
void TForm171::closeEvent(QCloseEvent *e)
{
    fechaConexao();
    TJanela::closeEvent(e);
}

// Besides reading, this writes the starting date back when nothing usable is found. A date taken
// from one of the older keys is returned but not copied here; ExecutaAtualizacoes stores it under
// the new key when it ends.
QString TForm171::leDataArmazenada() const
{
    const QString banco = m_parametros.banco;
    if (!Conexao::nomeBancoValido(banco))
        return kDataInicial; // nothing runs on such a name, and nothing is written for it
    IniFile ini(arquivoPele());
    ini.carrega();
    QString data = ini.le(kSecao, chaveData(m_parametros)).trimmed();
    // The keys of earlier versions ("Data", and "Data_" + database) hold the date of the
    // database that Pele.ini names, on the server and port it names: only that one.
    const QString secao = QStringLiteral("BASE DE DADOS");
    // Server, port and database must all match, the names without regard to case and the port as
    // text. Otherwise the date of one database would hide statements that another still needs.
    const bool daPele = banco.compare(ini.le(secao, QStringLiteral("Database")).trimmed(), Qt::CaseInsensitive) == 0
        && m_parametros.servidor.trimmed().compare(ini.le(secao, QStringLiteral("Servidor")).trimmed(), Qt::CaseInsensitive) == 0
        && QString::number(m_parametros.porta) == ini.le(secao, QStringLiteral("Porta")).trimmed();
    if (data.isEmpty() && daPele) {
        data = ini.le(kSecao, QStringLiteral("Data_") + banco).trimmed();
        if (data.isEmpty())
            data = ini.le(kSecao, QStringLiteral("Data")).trimmed();
    }
    if (!leData(data).isValid()) {
        // Missing, empty or unreadable: the whole list runs again (every statement of it is
        // harmless on a database that has it already).
        data = kDataInicial;
        ini.escreve(kSecao, chaveData(m_parametros), data);
        ini.grava(); // a file that cannot be written (or was not understood) is left as it is
    }
    return data;
}

// The date is read and shown before the connection attempt, which can block for a while. The timer
// starts even when the connection failed, because Timer1Timer is what closes the window.
void TForm171::aoMostrar()
{
    sGauge1->setValue(0);
    sGauge1->setMaximum(ListBox4.size() - 1);
    m_dataBase = leDataArmazenada();
    Label6->setText(QStringLiteral("Data base: ") + m_dataBase);
    ConectaBase();
    Timer1->start();
}

// May be called repeatedly, with or without an open connection; ConectaBase, Timer1Timer,
// closeEvent and the destructor rely on that.
void TForm171::fechaConexao()
{
    if (!QSqlDatabase::contains(conexao()))
        return;
    {
        // The handle gets a block of its own because Qt expects no QSqlDatabase copy to be left
        // when removeDatabase runs, and warns that the connection is still in use otherwise. The
        // false keeps database() from opening a connection just to close it.
        QSqlDatabase db = QSqlDatabase::database(conexao(), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(conexao());
}

void TForm171::ConectaBase()
{
    // Removing the old connection and clearing the failure flag lets the method be called again
    // for another try.
    fechaConexao();
    m_falhou = false;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), conexao());
    Conexao::configura(db, m_parametros);
    QElapsedTimer relogio;
    relogio.start();
    if (db.open())
        return;
    m_falhou = true;
    // The time taken tells two failures apart. With the limit at 60000 ms, a refusal after 2
    // seconds shows the database's message and leaves m_encerra alone; a failure after 60 seconds
    // or more reports the timeout and sets it. Both set m_falhou, so the timer pass runs no
    // statement.
    if (relogio.elapsed() >= limiteConexaoMs) {
        Mensagens::erro(QStringLiteral("Esgotado o tempo para conexão a base de dados!"), this);
        m_encerra = true;
        return;
    }
    const QSqlError erro = db.lastError();
    Mensagens::erro(QStringLiteral("Não foi possível conectar à base de dados %1 no servidor %2, porta %3:\n")
                            .arg(m_parametros.banco, m_parametros.servidor)
                            .arg(m_parametros.porta)
                        + MensagemBanco(erro),
                    this);
}

void TForm171::Timer1Timer()
{
    // The timer repeats until stopped, so it is stopped before the work to keep this a single
    // pass.
    Timer1->stop();
    if (!m_falhou)
        ExecutaAtualizacoes();
    fechaConexao();
    accept();
}

namespace {

// A lock held by another connection (a row in edit, a table in use): the statement gave up
// after the short wait of this connection.
bool bloqueado(const QSqlError &e)
{
    // MySQL's codes for a lock wait that timed out (1205) and for a deadlock (1213). Only these
    // two make the caller leave a statement for another start.
    const QString codigo = e.nativeErrorCode();
    return codigo == QLatin1String("1205") || codigo == QLatin1String("1213");
}

// Finds the table name for the closing message: ALTER TABLE `trotas` DROP PRIMARY KEY gives
// trotas. Leading blanks and letter case do not matter, the opening backquote is optional, and
// another kind of statement gives "?".
QString tabelaDe(const QString &instrucao)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(?:ALTER\\s+TABLE|UPDATE|CREATE\\s+TABLE)\\s+`?(\\w+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(instrucao);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("?");
}

} // namespace

// Runs the dated statements, then the corrections, then records the date and reports tables in
// use. There is no transaction around it, since MySQL commits each CREATE or ALTER TABLE by
// itself; the stored date is what tells the next start where to go on.
void TForm171::ExecutaAtualizacoes()
{
    if (!Conexao::nomeBancoValido(m_parametros.banco)) {
        Mensagens::erro(QStringLiteral("Base de dados não pode ser aberta ou não definida.\n"
                                       "Verifique as configurações."),
                        this);
        m_encerra = true;
        return;
    }
    if (!QSqlDatabase::contains(conexao()))
        return;
    QSqlDatabase db = QSqlDatabase::database(conexao(), false);
    const QDate base = leData(m_dataBase);
    if (!base.isValid())
        return; // the stored date is read when the window is shown

    // Short lock waits: a row or table in use elsewhere makes a step wait a few seconds and
    // be left for a later start, never holds the school's other workstations behind it.
    // Read committed: the corrections pass over rows in edit that need no change.
    {
        // arg replaces both %1 marks, so the default of 3 sets both limits to 3 seconds:
        // lock_wait_timeout governs the table locks that ALTER TABLE needs,
        // innodb_lock_wait_timeout the row locks of the updates. The floor of 1 covers a setting
        // of zero or less.
        QSqlQuery q(db);
        q.exec(QStringLiteral("SET SESSION lock_wait_timeout = %1, innodb_lock_wait_timeout = %1")
                   .arg(qMax(1, esperaBloqueioSegundos)));
        q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    }

    QStringList emUso;
    // The newest date whose statements have all been applied: a date already stored is not
    // run again, and a date left unfinished by a lock runs again at the next start.
    QString concluida = m_dataBase;
    QString anterior;
    bool parou = false;
    for (const QString &entrada : std::as_const(ListBox4)) {
        if (entrada.startsWith(u'*'))
            break;
        const QString data = entrada.left(10);
        // Skipped statements move the bar too, so it shows the position in the list and not the
        // work done.
        sGauge1->setValue(sGauge1->value() + 1);
        const QDate d = leData(data);
        // After a lock the loop goes on only to advance the bar. Later statements must not run out
        // of turn, since they may need the one that was left.
        if (!d.isValid() || d <= base || parou)
            continue;
        // A change of date closes the day before. With 24/03/2022 stored, the first entry of 30/03
        // sets concluida to 28/03 and the first of 31/03 sets it to 30/03; if that entry meets a
        // lock, 30/03 is stored and all of 31/03 runs next time.
        if (!anterior.isEmpty() && anterior != data)
            concluida = anterior;
        anterior = data;
        QSqlQuery q(db);
        if (!q.exec(entrada.mid(10)) && bloqueado(q.lastError())) {
            // Left, with the rest of the list, for the next start.
            parou = true;
            emUso << tabelaDe(entrada.mid(10));
        }
        // any other failure is a statement already applied, and that is fine
    }
    // The last day has no entry after it to close it, so it is closed here unless a lock stopped
    // the loop. If nothing was newer than the stored date, anterior is empty and concluida keeps
    // that date.
    if (!parou && !anterior.isEmpty())
        concluida = anterior;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The corrections carry no date and run each time, even after a lock stopped the list. A table
    // already reported by the list is not named twice.
    for (const QString &correcao : std::as_const(ListBox1)) {
        QSqlQuery q(db);
        if (!q.exec(correcao) && bloqueado(q.lastError()) && !emUso.contains(tabelaDe(correcao)))
            emUso << tabelaDe(correcao);
    }
    QApplication::restoreOverrideCursor();

    // Writes only on a change. When the date came from an older key, the new key is still missing,
    // and this is where the date is carried over.
    if (leIni(arquivoPele(), kSecao, chaveData(m_parametros)) != concluida)
        escreveIni(arquivoPele(), kSecao, chaveData(m_parametros), concluida);
    if (!emUso.isEmpty())
        Mensagens::avisa(QStringLiteral("A atualização das tabelas não terminou: ") + emUso.join(QStringLiteral(", "))
                             + (emUso.size() == 1 ? QStringLiteral(" está em uso") : QStringLiteral(" estão em uso"))
                             + QStringLiteral(" em outro computador.\nO que faltou será feito no próximo início do sistema."),
                         this);
}
