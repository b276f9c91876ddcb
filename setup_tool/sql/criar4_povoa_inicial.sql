-- First rows of a new database. Every statement starts with "INSERT INTO" and ends with ";".

-- First settings row: login switch off, start count and code counters at 0.
INSERT INTO `tconf` (`Controle`, `Senha`, `Trava`, `UltimoAluno`, `UltimoTurma`, `UltimoDisciplina`, `UltimoRecibo`, `UltimoUsuario`, `UltimoGrau`, `UltimoMotorista`, `UltimoOficina`, `UltimoAntigo`)
  VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- Second settings row: counters at 0.
INSERT INTO `tseg` (`Controle`, `Senha`, `UltimoProfessor`, `UltimoEntrevista`, `UltimoOcorrencia`, `UltimoMatricula`, `UltimoCliente`, `UltimoFornecedor`, `UltimoGrupo`, `UltimoContasR`, `UltimoContasR1`, `UltimoContasR2`, `UltimoContasP`, `UltimoContasP1`, `UltimoBancos`, `UltimoMovBanco`, `UltimoProduto`, `UltimoOrcamento`, `UltimoRecibo`, `UltimoConta`, `UltimoLancamento`, `UltimoVendedor`)
  VALUES (1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

-- School record: the row every header, the login and the year settings read;
-- the thresholds copied into each new school year start at the usual values.
INSERT INTO `tempresa` (`Codigo`, `DiasLetivos`, `Media`, `NotaProvaFinal`, `MediaFreq`)
  VALUES (1, 200, 5.0, 5.0, 75.0);

-- Knowledge areas of the national curriculum base (elementary school); no
-- window writes this table, so its rows come with the database.
INSERT INTO `tareas` (`id`, `area`)
  VALUES (1, 'Linguagens'), (2, 'Matemática'), (3, 'Ciências da Natureza'), (4, 'Ciências Humanas'), (5, 'Ensino Religioso');
-- The other tables start empty: their rows are written by the windows that own them.
