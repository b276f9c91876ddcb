-- Keys and indexes of the tables of criar1. Besides the keys, the
-- indexes serve the orders and filters the windows use on long lists
-- (codes, names, year, student, class).

-- tempresa: one row, numbered by the database.
ALTER TABLE `tempresa`
  ADD PRIMARY KEY (`Codigo`);

ALTER TABLE `tconf`
  ADD PRIMARY KEY (`Controle`);

ALTER TABLE `tseg`
  ADD PRIMARY KEY (`Controle`);

ALTER TABLE `tanounidade`
  ADD PRIMARY KEY (`Ano`);

-- tsenha: no key; the register is ordered by code, the login looks the user up by name.
ALTER TABLE `tsenha`
  ADD KEY `Codigo` (`Codigo`),
  ADD KEY `Usuario` (`Usuario`);

-- tmensagens: no key; date, time and subject find a message.
ALTER TABLE `tmensagens`
  ADD KEY `DataHoraAssunto` (`Data`,`Hora`,`Assunto`);

ALTER TABLE `tcontrole`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`);

ALTER TABLE `tgrau`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Grau` (`Grau`);

ALTER TABLE `tserie`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Serie` (`Serie`);

ALTER TABLE `tturma`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Descricao` (`Descricao`),
  ADD KEY `Grau` (`Grau`),
  ADD KEY `Serie` (`Serie`);

-- tturmaano: a class is open at most once per year.
ALTER TABLE `tturmaano`
  ADD PRIMARY KEY (`ano`,`turma`),
  ADD KEY `turma` (`turma`);

ALTER TABLE `tdisciplina`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Disciplina` (`Disciplina`),
  ADD KEY `Sequencia` (`Sequencia`),
  ADD KEY `area` (`area`);

ALTER TABLE `tareas`
  ADD PRIMARY KEY (`id`);

ALTER TABLE `tprofessor`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Professor` (`Professor`);

-- tprofessorturmas: one row per teacher, class, subject and year; a repeated
-- assignment is refused.
ALTER TABLE `tprofessorturmas`
  ADD UNIQUE KEY `Atribuicao` (`CodProfessor`,`CodTurma`,`CodDisciplina`,`ano`),
  ADD KEY `AnoTurma` (`ano`,`CodTurma`),
  ADD KEY `AnoDisciplina` (`ano`,`CodDisciplina`),
  ADD KEY `CodTurma` (`CodTurma`),
  ADD KEY `CodDisciplina` (`CodDisciplina`);

ALTER TABLE `tfuncionarios`
  ADD PRIMARY KEY (`codigo`),
  ADD KEY `nome` (`nome`);

ALTER TABLE `tinventario`
  ADD PRIMARY KEY (`id`),
  ADD KEY `nome` (`nome`);

ALTER TABLE `tatestados`
  ADD PRIMARY KEY (`id`),
  ADD KEY `CodigoAnoTipo` (`codigo`,`ano`,`tipo`),
  ADD KEY `AnoTipo` (`ano`,`tipo`);

ALTER TABLE `taluno`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`),
  ADD KEY `Turma` (`Turma`),
  ADD KEY `RotaTransporte` (`RotaTransporte`),
  ADD KEY `Oficina` (`Oficina`);

-- tsituacao: no key of its own; rows are read per student (and year) by date, and the
-- leavers of a class by class and year.
ALTER TABLE `tsituacao`
  ADD KEY `AlunoData` (`Aluno`,`data`),
  ADD KEY `AlunoAnoData` (`Aluno`,`Ano`,`data`),
  ADD KEY `AnoAtivo` (`Ano`,`Ativo`),
  ADD KEY `TurmaAno` (`turma`,`Ano`);

ALTER TABLE `tantigos_alunos`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`),
  ADD KEY `Turma` (`Turma`);

ALTER TABLE `tocorrencia`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`),
  ADD KEY `Aluno1` (`Aluno1`),
  ADD KEY `Data` (`Data`),
  ADD KEY `Professor` (`Professor`);

ALTER TABLE `tentrevista`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`),
  ADD KEY `Data` (`Data`);

ALTER TABLE `trecibo`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Nome` (`Nome`),
  ADD KEY `Data` (`Data`);

-- tmatricula1: one row per (Ano, Aluno) is kept by the windows, not by a key.
ALTER TABLE `tmatricula1`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `AnoAluno` (`Ano`,`Aluno`),
  ADD KEY `AnoTurma` (`Ano`,`Turma`,`Aluno1`),
  ADD KEY `Aluno` (`Aluno`),
  ADD KEY `Turma` (`Turma`);

ALTER TABLE `tmatricula`
  ADD KEY `Aluno` (`Aluno`);

ALTER TABLE `ttransferido`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`);

ALTER TABLE `toficina`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Oficina` (`Oficina`);

-- trotas: the route number is the key; the index `rotas` serves the look-ups by name.
ALTER TABLE `trotas`
  ADD PRIMARY KEY (`id`),
  ADD KEY `rotas` (`RotaTransporte`);

ALTER TABLE `tveiculos`
  ADD PRIMARY KEY (`Placa`),
  ADD KEY `Descricao` (`Descricao`);

ALTER TABLE `tmotoristas`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Nome` (`Nome`);


-- ttransporte: trip list order, driver delete check, plate rename, trips of a route in a period
ALTER TABLE `ttransporte`
  ADD KEY `DataPlaca` (`Data`,`Placa`,`RotaTransporte`,`Motorista`),
  ADD KEY `Motorista` (`Motorista`),
  ADD KEY `Placa` (`Placa`),
  ADD KEY `RotaData` (`RotaTransporte`,`Data`);

-- tnota: a subject's rows of one year are found without reading its earlier years
ALTER TABLE `tnota`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `AnoAlunoDiciplina` (`Ano`,`Aluno`,`Diciplina`),
  ADD KEY `Aluno` (`Aluno`,`Ano`),
  ADD KEY `TurmaAno` (`Turma`,`Ano`,`Diciplina`),
  ADD KEY `Diciplina` (`Diciplina`,`Ano`),
  ADD KEY `Sequencia` (`Sequencia`);

-- titemturma
ALTER TABLE `titemturma`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `TurmaDisciplina` (`Turma`,`Disciplina`),
  ADD KEY `Disciplina` (`Disciplina`);

-- tresultado
ALTER TABLE `tresultado`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `AlunoAno` (`Aluno`,`Ano`),
  ADD KEY `TurmaAno` (`Turma`,`Ano`),
  ADD KEY `Ano` (`Ano`);

-- tconceitos: one decision per year, student and subject
ALTER TABLE `tconceitos`
  ADD PRIMARY KEY (`Ano`,`Aluno`,`Disciplina`),
  ADD KEY `Aluno` (`Aluno`,`Ano`);

-- ttestes
ALTER TABLE `ttestes`
  ADD PRIMARY KEY (`ano`,`aluno`,`unidade`,`disciplina`),
  ADD KEY `AnoDisciplina` (`ano`,`disciplina`,`unidade`);

-- tdiagnostico: (ano, disciplina, aluno, bimestre) is kept unique by the window, not by the table
ALTER TABLE `tdiagnostico`
  ADD PRIMARY KEY (`id`),
  ADD KEY `AnoDisciplinaAluno` (`ano`,`disciplina`,`aluno`,`bimestre`),
  ADD KEY `Aluno` (`aluno`),
  ADD KEY `Professor` (`professor`);

-- chamada: one row per lesson day, class, subject and student
ALTER TABLE `chamada`
  ADD PRIMARY KEY (`Data`,`Turma`,`Disciplina`,`CodAluno`),
  ADD KEY `CodAluno` (`CodAluno`,`Data`),
  ADD KEY `TurmaDisciplina` (`Turma`,`Disciplina`,`Data`),
  ADD KEY `Aluno` (`Aluno`);

-- tcontchamada: one row per lesson day, class and subject
ALTER TABLE `tcontchamada`
  ADD PRIMARY KEY (`Data`,`Turma`,`Disciplina`),
  ADD KEY `TurmaDisciplina` (`Turma`,`Disciplina`);

-- tferiados: looked up and listed by date
ALTER TABLE `tferiados`
  ADD KEY `data` (`data`);

-- tconteudoprog: one record per lesson day, class, subject and teacher
ALTER TABLE `tconteudoprog`
  ADD PRIMARY KEY (`Data`,`Turma`,`Disciplina`,`Professor`),
  ADD KEY `TurmaDisciplina` (`Turma`,`Disciplina`),
  ADD KEY `Professor` (`Professor`);

-- tatrasado
ALTER TABLE `tatrasado`
  ADD PRIMARY KEY (`Controle`),
  ADD KEY `AlunoAno` (`Aluno`,`Ano`,`Data`);

-- tfaltasgeral
ALTER TABLE `tfaltasgeral`
  ADD PRIMARY KEY (`ano`,`unidade`,`disciplina`,`aluno`),
  ADD KEY `AlunoAno` (`aluno`,`ano`);

-- atestados
ALTER TABLE `atestados`
  ADD PRIMARY KEY (`ano`,`aluno`,`data`),
  ADD KEY `aluno` (`aluno`),
  ADD KEY `data` (`data`);

-- thistorico1
ALTER TABLE `thistorico1`
  ADD PRIMARY KEY (`codigo`),
  ADD KEY `AlunoSerieAno` (`Aluno`,`Serie`,`Ano`,`Disciplina`,`Estabelecimento`),
  ADD KEY `Ano` (`Ano`);

-- teducacaofisica: at most one row per student and year
ALTER TABLE `teducacaofisica`
  ADD PRIMARY KEY (`Aluno`,`Ano`);

-- ttransferencia: at most one row per student
ALTER TABLE `ttransferencia`
  ADD PRIMARY KEY (`Aluno`),
  ADD KEY `AnoDataAte` (`Ano`,`DataAte`);

-- titenstransferencia: one row per student and subject
ALTER TABLE `titenstransferencia`
  ADD PRIMARY KEY (`Aluno`,`Disciplina`);

-- titemhistorico1
ALTER TABLE `titemhistorico1`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`);

-- titemhistoricotemp1
ALTER TABLE `titemhistoricotemp1`
  ADD PRIMARY KEY (`Codigo`),
  ADD KEY `Aluno` (`Aluno`);

-- quadro: one cell per lesson slot, class, shift and year
ALTER TABLE `quadro`
  ADD PRIMARY KEY (`diatempo`,`turma`,`turno`,`ano`),
  ADD KEY `TurmaAno` (`turma`,`ano`),
  ADD KEY `ProfessorAno` (`professor`,`ano`,`diatempo`),
  ADD KEY `Disciplina` (`disciplina`,`turma`);

-- profdisc: one lesson load per class, teacher, subject, shift and year
ALTER TABLE `profdisc`
  ADD PRIMARY KEY (`turma`,`professor`,`disciplina`,`turno`,`ano`),
  ADD KEY `AnoTurma` (`ano`,`turma`);

-- tmetodologia
ALTER TABLE `tmetodologia`
  ADD PRIMARY KEY (`id`);

-- trecursos
ALTER TABLE `trecursos`
  ADD PRIMARY KEY (`id`);

-- tavaliacao
ALTER TABLE `tavaliacao`
  ADD PRIMARY KEY (`Codigo`);

-- ttemas
ALTER TABLE `ttemas`
  ADD PRIMARY KEY (`id`),
  ADD KEY `SerieDisciplina` (`serie`,`disciplina`);

-- tcompeteesp
ALTER TABLE `tcompeteesp`
  ADD PRIMARY KEY (`id`),
  ADD KEY `disciplina` (`disciplina`);

-- tplanoanual: looked up by year, series, teacher, subject and theme (not unique)
ALTER TABLE `tplanoanual`
  ADD PRIMARY KEY (`id`),
  ADD KEY `AnoSerie` (`ano`,`serie`,`professor`,`disciplina`,`tema`);

-- tplanobimestre: looked up by year, series, teacher, subject and theme (not unique)
ALTER TABLE `tplanobimestre`
  ADD PRIMARY KEY (`id`),
  ADD KEY `AnoSerie` (`ano`,`serie`,`professor`,`disciplina`,`tema`);

-- tplanoaula
ALTER TABLE `tplanoaula`
  ADD PRIMARY KEY (`id`),
  ADD KEY `Professor` (`professor`,`disciplina`,`serie`);

-- distribui: at most one row per date, class and student
ALTER TABLE `distribui`
  ADD PRIMARY KEY (`id`),
  ADD UNIQUE KEY `DataTurmaAluno` (`data`,`turma`,`aluno`),
  ADD KEY `AlunoData` (`aluno`,`data`);

-- taproveita: looked up by year, week, subject and student
ALTER TABLE `taproveita`
  ADD PRIMARY KEY (`id`),
  ADD KEY `AnoSemana` (`ano`,`semana`,`disciplina`,`aluno`);
