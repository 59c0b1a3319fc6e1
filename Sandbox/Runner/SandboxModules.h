#pragma once

/**
 * Loads ZRIntegrations, which registers its types, then every other module linked in, so that a
 * scenario may name engine and test classes too. False when ZRIntegrations is not there.
 */
bool LoadSandboxModules();
