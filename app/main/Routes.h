#pragma once

class Router;

// Fills the route table: the shell with its six pages, then the thirteen full-window routes.
void registerRoutes(Router& router);
