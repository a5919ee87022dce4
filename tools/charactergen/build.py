import characters
import materials
import poses
import props
import weapons

materials.build()
weapons.build()
characters.build()
poses.build()
props.build()
