-- Guard rows: a unit of work that must exclude every other station's on the same thing (a
-- register's opening, a sale's save) writes its row here. On one server the row's lock queues the
-- second unit; on a Galera cluster, where a lock holds on its own node only, the second of two
-- units that wrote the same row is refused at its commit (docs/cluster.md). Made by the
-- installation as the rest of the schema.
CREATE TABLE IF NOT EXISTS guardas (
  recurso VARCHAR(32) NOT NULL,
  chave BIGINT NOT NULL,
  vez BIGINT NOT NULL,
  PRIMARY KEY (recurso, chave)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
